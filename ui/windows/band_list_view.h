// The band reference window's controls as ShowBandReference sees them.
#pragma once

#include <array>
#include <string_view>

#include "core/views.h"

class QListWidget;

namespace falomir::ui {

class TLabel;

class BandListView final : public BandReferenceView {
  public:
    // `results` in the order of ReferenceField: zakre, oznac, nomen, zast1,
    // zast2. The controls belong to the window and outlive the view.
    BandListView(const QListWidget* list, const std::array<TLabel*, 5>& results);

    bool IsItemSelected(int index) const override;
    void SetText(ReferenceField field, std::string_view text) override;

  private:
    const QListWidget* list_;
    std::array<TLabel*, 5> results_;
};

}  // namespace falomir::ui
