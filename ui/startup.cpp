#include "ui/startup.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLocale>
#include <functional>
#include <vector>

#include "core/separator.h"
#include "ui/accessibility/accessibility.h"
#include "ui/accessibility/reader_keys.h"
#include "ui/resources/fonts.h"
#include "ui/resources/icon.h"
#include "ui/toolkit/form.h"
#include "ui/toolkit/key_rules.h"
#include "ui/windows/Unit1.h"
#include "ui/windows/copy_menu.h"
#include "ui/windows/czesto.h"
#include "ui/windows/falomir1.h"
#include "ui/windows/fla.h"
#include "ui/windows/podzmetr.h"

namespace falomir::ui {

namespace {

// The program's application object: every key the desktop sends goes by
// the screen reader first (ui/accessibility/reader_keys.h). notify() sees an event before
// any event filter does, the bridge's among them, whenever the bridge
// installed its own.
class ProgramApplication : public QApplication {
  public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) &&
            event->spontaneous() && reader_keys_.Hold(receiver, *static_cast<QKeyEvent*>(event))) {
            return true;
        }
        return QApplication::notify(receiver, event);
    }

  private:
    ReaderKeys reader_keys_;
};

// Calls `visit` on each program-wide window reference, in creation order.
template <class Visit>
void EachInstance(Visit visit) {
    visit(Falomir);
    visit(czestotliwosc);
    visit(fala);
    visit(podzial);
    visit(AboutBox);
}

}  // namespace

QString ApplicationTitle(const QString& executable_path) {
    const QString file = executable_path.section(QLatin1Char('/'), -1);
    const QString name = file.section(QLatin1Char('.'), 0, 0);
    return name.left(1) + name.mid(1).toLower();
}

void InstallProgramWide() {
    InstallFontSubstitutes();
    InstallAccessibility();
    InstallKeyRules(CopyByKey);
}

void CreateForms() {
    InstallProgramWide();
    EachInstance([]<class Form>(Form*& instance) { instance = new Form; });
}

void DestroyForms() {
    for (TForm* form : WindowSet::Program().InCreationOrder()) {
        form->hide();
    }
    std::vector<std::function<void()>> destroy;  // in creation order
    EachInstance([&destroy]<class Form>(Form*& instance) {
        destroy.emplace_back([&instance] {
            delete instance;
            instance = nullptr;
        });
    });
    for (auto last = destroy.rbegin(); last != destroy.rend(); ++last) {
        (*last)();
    }
}

void ChoosePlatform() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY") &&
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
}

int RunProgram(int& argc, char** argv, const std::function<void(QWidget& main)>& before_show) {
    ChoosePlatform();
    ProgramApplication app(argc, argv);
    // The program's run is the main window's, not the last window's.
    QApplication::setQuitOnLastWindowClosed(false);
    // Qt's display name would be appended to every caption on X11; the
    // application name is what the message box reads instead.
    QApplication::setApplicationName(ApplicationTitle(QApplication::applicationFilePath()));
    // Compositors match the windows to the menu entry by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("pl.falomir.falomir"));
    QApplication::setWindowIcon(ProgramIcon());
    SetDecimalSeparator(QLocale().decimalPoint().toStdString());

    CreateForms();
    if (before_show) {
        before_show(*Falomir);
    }
    Falomir->show();
    const int code = QApplication::exec();
    DestroyForms();
    return code;
}

}  // namespace falomir::ui
