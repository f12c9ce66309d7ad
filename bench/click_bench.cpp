// Click to result: from a simulated click on OK in the frequency window to
// all five result labels repainted with their new texts, offscreen. The
// inputs alternate between two frequencies in different bands, so that
// every click changes all five texts. Prints the median, the 99th
// percentile and the allocations per click as JSON.
#include <QApplication>
#include <QEvent>
#include <QTest>
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "core/separator.h"
#include "ui/startup.h"
#include "ui/windows/czesto.h"

namespace {

std::atomic<long> g_allocations{0};

// Counts the paint events of the widgets it watches.
class PaintCounter : public QObject {
  public:
    int paints = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

// Every C++ allocation in the process, Qt's included, between two clicks.
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    falomir::SetDecimalSeparator(",");
    falomir::ui::CreateForms();
    Tczestotliwosc& window = *czestotliwosc;
    window.MakeVisible();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "click_bench: the window was never exposed\n");
        return 1;
    }
    window.RadioButton3->setChecked(true);  // MHz

    PaintCounter counter;
    const std::array<falomir::ui::TLabel*, 5> results = {window.czest, window.dlugo, window.podzi,
                                                         window.oznac, window.nomen};
    for (auto* label : results) {
        label->installEventFilter(&counter);
    }

    constexpr int kWarmUp = 50;
    const int clicks = argc > 1 ? std::atoi(argv[1]) : 2000;
    const std::array<const char*, 2> inputs = {"7", "145,8"};  // HF, VHF
    std::vector<double> micros;
    micros.reserve(static_cast<std::size_t>(clicks));
    long allocations = 0;
    for (int i = 0; i < kWarmUp + clicks; ++i) {
        window.Edit1->setText(QString::fromLatin1(inputs[static_cast<std::size_t>(i) % 2]));
        QCoreApplication::processEvents();
        counter.paints = 0;
        const long allocated_before = g_allocations.load();
        const auto start = std::chrono::steady_clock::now();
        QTest::mouseClick(window.BitBtn1, Qt::LeftButton);
        while (counter.paints < static_cast<int>(results.size())) {
            QCoreApplication::processEvents();
        }
        const auto end = std::chrono::steady_clock::now();
        if (i >= kWarmUp) {
            micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
            allocations += g_allocations.load() - allocated_before;
        }
    }
    std::sort(micros.begin(), micros.end());
    const double median = micros[micros.size() / 2];
    const double p99 = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    std::printf("{\"clicks\": %d, \"median_us\": %.1f, \"p99_us\": %.1f, \"allocations\": %.1f}\n",
                clicks, median, p99, static_cast<double>(allocations) / clicks);
    falomir::ui::DestroyForms();
    return 0;
}
