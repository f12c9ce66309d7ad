/*
 * Copies result labels to the clipboard by mouse and by key. InstallCopyMenu gives each label its
 * menu and appends it to a list that hangs on the label's window as a child object; CopyByKey and
 * AllResultsText later find that list from the window alone and sort it by position on each call.
 * A label must already sit in its final window when it is installed, because the list goes to
 * whatever window() returns at that moment.
 */
#include "ui/windows/copy_menu.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QList>
#include <QMenu>
#include <QPointer>
#include <QStringList>
#include <algorithm>
#include <vector>

#include "ui/accessibility/accessibility.h"
#include "ui/windows/result_lines.h"

namespace falomir::ui {

namespace {

// A window's result labels, kept by the window for its copy keys, as a
// child found by its name.
class ResultLabels : public QObject {
  public:
    explicit ResultLabels(QObject* window) : QObject(window) { setObjectName(kName); }

    // Null until InstallCopyMenu has run for this window. Searching direct children only keeps a
    // list that belongs to a nested window from being taken for this one's.
    static ResultLabels* Of(const QWidget* window) {
        return dynamic_cast<ResultLabels*>(
            window->findChild<QObject*>(kName, Qt::FindDirectChildrenOnly));
    }

    // A QPointer turns null when its label is destroyed, so the list may outlive a label;
    // InPlaceOrder skips such entries.
    QList<QPointer<QLabel>> labels;

    // Top to bottom, as the window shows them.
    std::vector<QLabel*> InPlaceOrder() const {
        std::vector<QLabel*> shown;
        for (const QPointer<QLabel>& label : labels) {
            if (!label.isNull()) {
                shown.push_back(label.data());
            }
        }
        // y() is relative to the label's parent, so the order is meaningful only among labels with
        // the same parent. Labels at equal height keep the order they were installed in.
        std::stable_sort(shown.begin(), shown.end(),
                         [](const QLabel* a, const QLabel* b) { return a->y() < b->y(); });
        return shown;
    }

  private:
    static constexpr QLatin1StringView kName{"falomir-result-labels"};
};

QString Copied(const QLabel* label) {
    return label->text().trimmed();
}

QString LineName(const QLabel* label) {
    return ResultLine(label->objectName().toStdString());
}

void ShowCopyMenu(QLabel* label, const QPoint& pos) {
    // One menu per right click, gone once it closes, so it always offers
    // the text the label shows now.
    auto* menu = new QMenu(label);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QString text = Copied(label);
    QAction* copy = menu->addAction(QString::fromUtf8(kCopyItem));
    copy->setEnabled(!text.isEmpty());
    // The text is captured by value when the menu opens, so a label that changes meanwhile does
    // not alter what is copied. With the label as context, the connection ends if the label goes.
    QObject::connect(copy, &QAction::triggered, label,
                     [text] { QGuiApplication::clipboard()->setText(text); });
    menu->popup(label->mapToGlobal(pos));
}

// "1 wiersz", "2 wiersze", "5 wierszy".
QString Lines(int count) {
    const char* word = count == 1 ? "wiersz" : (count >= 2 && count <= 4 ? "wiersze" : "wierszy");
    return QString::number(count) + QLatin1Char(' ') + QString::fromUtf8(word);
}

// 0 to 4 for Alt+1 to Alt+5, -1 for Ctrl+Shift+C, -2 for any other key.
constexpr int kAll = -1;
constexpr int kNone = -2;
int CopyKey(const QKeyEvent& key) {
    // The keypad bit stays in the mask so that Alt with a keypad digit fails the comparison below
    // and is no copy key. Alt+3 on the main row gives 2, the index of the third line.
    const Qt::KeyboardModifiers held =
        key.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier |
                           Qt::MetaModifier | Qt::KeypadModifier);
    if (held == Qt::AltModifier && key.key() >= Qt::Key_1 && key.key() <= Qt::Key_5) {
        return key.key() - Qt::Key_1;
    }
    if (held == (Qt::ControlModifier | Qt::ShiftModifier) && key.key() == Qt::Key_C) {
        return kAll;
    }
    return kNone;
}

}  // namespace

void InstallCopyMenu(std::initializer_list<QLabel*> labels) {
    for (QLabel* label : labels) {
        label->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(label, &QWidget::customContextMenuRequested, label,
                         [label](const QPoint& pos) { ShowCopyMenu(label, pos); });
        QWidget* window = label->window();
        ResultLabels* results = ResultLabels::Of(window);
        if (results == nullptr) {
            // The first label of a window creates the list, and the window owns it from then on.
            // Labels are appended without a duplicate check, so each is to be installed once.
            results = new ResultLabels(window);
        }
        results->labels.append(label);
    }
}

QString AllResultsText(QWidget* window) {
    const ResultLabels* results = ResultLabels::Of(window);
    QStringList lines;
    if (results != nullptr) {
        for (const QLabel* label : results->InPlaceOrder()) {
            if (!Copied(label).isEmpty()) {
                lines << LineName(label) + QStringLiteral(": ") + Copied(label);
            }
        }
    }
    return lines.join(QLatin1Char('\n'));
}

bool CopyByKey(QWidget* window, const QKeyEvent& key) {
    const int which = CopyKey(key);
    const ResultLabels* results = ResultLabels::Of(window);
    if (which == kNone || results == nullptr) {
        return false;
    }
    // focusWidget() is null while no child has taken the focus; the window then stands in for it
    // in the announcement.
    QWidget* focus = window->focusWidget() != nullptr ? window->focusWidget() : window;
    const std::vector<QLabel*> shown = results->InPlaceOrder();
    if (which == kAll) {
        const QString all = AllResultsText(window);
        if (all.isEmpty()) {
            SayNow(focus, QStringLiteral("Brak wyników, nic nie skopiowano."));
            return true;
        }
        QGuiApplication::clipboard()->setText(all);
        // The lines are joined by line breaks with none at the end, so three results hold two
        // breaks and are announced as "3 wiersze".
        SayNow(focus, QStringLiteral("Skopiowano wszystkie wyniki: ") +
                          Lines(static_cast<int>(all.count(QLatin1Char('\n')) + 1)) +
                          QLatin1Char('.'));
        return true;
    }
    // With four labels, Alt+5 gives index 4 and ends here: the key counts as used, but nothing is
    // copied or said.
    if (static_cast<std::size_t>(which) >= shown.size()) {
        return true;
    }
    const QLabel* label = shown[static_cast<std::size_t>(which)];
    const QString text = Copied(label);
    if (text.isEmpty()) {
        SayNow(focus, QStringLiteral("Wiersz ") + LineName(label) +
                          QStringLiteral(" jest pusty, nic nie skopiowano."));
        return true;
    }
    QGuiApplication::clipboard()->setText(text);
    SayNow(focus, QStringLiteral("Skopiowano ") + LineName(label) + QStringLiteral(": ") +
                      Sentence(label->text()));
    return true;
}

}  // namespace falomir::ui
