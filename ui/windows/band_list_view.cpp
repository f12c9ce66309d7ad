/*
 * Adapts the window's list and five result labels to the view interface, each label being found by
 * its field's enum value.
 */
#include "ui/windows/band_list_view.h"

#include <QListWidget>
#include <cstddef>

#include "ui/toolkit/controls.h"

namespace falomir::ui {

BandListView::BandListView(const QListWidget* list, const std::array<TLabel*, 5>& results)
    : list_(list), results_(results) {}

bool BandListView::IsItemSelected(int index) const {
    // item() is null for an index outside the list, which counts as not selected.
    const QListWidgetItem* item = list_->item(index);
    return item != nullptr && item->isSelected();
}

void BandListView::SetText(ReferenceField field, std::string_view text) {
    results_[static_cast<std::size_t>(field)]->SetCaption(
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

}  // namespace falomir::ui
