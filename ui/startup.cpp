#include "ui/startup.h"

#include <functional>
#include <vector>

#include "ui/Unit1.h"
#include "ui/czesto.h"
#include "ui/falomir1.h"
#include "ui/fla.h"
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

}  // namespace falomir::ui
