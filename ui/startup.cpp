#include "ui/startup.h"

#include <QApplication>
#include <QLocale>
#include <functional>
#include <vector>

#include "core/separator.h"
#include "ui/Unit1.h"
#include "ui/czesto.h"
#include "ui/falomir1.h"
#include "ui/fla.h"
#include "ui/icon.h"
#include "ui/podzmetr.h"

namespace falomir::ui {

namespace {

std::vector<std::function<void()>> g_destroy;  // in creation order

template <class Form>
void CreateForm(Form*& instance) {
    instance = new Form;
    g_destroy.emplace_back([&instance] {
        delete instance;
        instance = nullptr;
    });
}

}  // namespace

QString ApplicationTitle(const QString& executable_path) {
    const QString file = executable_path.section(QLatin1Char('/'), -1);
    const QString name = file.section(QLatin1Char('.'), 0, 0);
    return name.left(1) + name.mid(1).toLower();
}

void CreateForms() {
    CreateForm(Falomir);
    CreateForm(czestotliwosc);
    CreateForm(fala);
    CreateForm(podzial);
    CreateForm(AboutBox);
}

void DestroyForms() {
    for (TForm* form : TForm::Forms()) {
        form->hide();
    }
    while (!g_destroy.empty()) {
        g_destroy.back()();
        g_destroy.pop_back();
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
    QApplication app(argc, argv);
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
