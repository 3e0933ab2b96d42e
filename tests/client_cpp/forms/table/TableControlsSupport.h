#pragma once

// Real widget controls for the common table window's control members, on a
// shown top-level form of their own (the table form itself needs the table
// skin): each made by its kind's factory and given a window with its control
// id, as the window's skin loader does.

#include <memory>

#include "scl/base/sclfont.h"
#include "scl/ui/ibutton.h"
#include "scl/ui/icheckbox.h"
#include "scl/ui/icombobox.h"
#include "scl/ui/irichedit.h"
#include "scl/ui/istatic.h"
#include "scl/ui/widgets/sclform.h"

namespace tabletest {

class CControlHost {
public:
    CControlHost() {
        m_form.createTopLevelForm(nullptr);
        m_form.showWindowImmediately(true);
    }
    Poker::scl::IWindow* form() { return &m_form; }
    void activate() { m_form.activate(); }

    template <class T>
    void button(std::unique_ptr<Poker::scl::IButton>& member, int id, T* events) {
        member.reset(Poker::scl::IButton::createInstance(kind, events));
        member->applySkin(&m_form, place(), "button", Poker::scl::CFont(), 0, id);
    }
    void label(std::unique_ptr<Poker::scl::IStatic>& member, int id, const char* text = "label") {
        member.reset(Poker::scl::IStatic::createInstance(kind));
        member->applySkin(&m_form, place(), text, Poker::scl::CFont(), 0, id);
    }
    // A label over the rows of the controls made so far.
    void labelOver(std::unique_ptr<Poker::scl::IStatic>& member, int id, int firstRow, int rows) {
        member.reset(Poker::scl::IStatic::createInstance(kind));
        member->applySkin(&m_form, Poker::scl::CPosition(4, 4 + 22 * firstRow, 120, 22 * rows - 2), "over",
                          Poker::scl::CFont(), 0, id);
    }
    void box(std::unique_ptr<Poker::scl::ICheckBox>& member, int id, Poker::scl::ICheckBoxEvents* events) {
        member.reset(Poker::scl::ICheckBox::createInstance(kind, events));
        member->applySkin(&m_form, place(), "box", Poker::scl::CFont(), 0, id);
    }
    void richEdit(std::unique_ptr<Poker::scl::IRichEdit>& member, int id, Poker::scl::IRichEditEvents* events) {
        member.reset(Poker::scl::IRichEdit::createInstance(kind, events));
        member->applySkin(&m_form, place(), "", Poker::scl::CFont(), 0, id);
    }
    void combo(std::unique_ptr<Poker::scl::IComboBox>& member, int id, Poker::scl::IComboBoxEvents* events) {
        member.reset(Poker::scl::IComboBox::createInstance(kind, events));
        member->applySkin(&m_form, place(), Poker::scl::CFont(), 0, id);
    }

    static constexpr Poker::scl::WindowingSubsystem kind = Poker::scl::WindowingSubsystem::wsWidgets;

private:
    // Each control on a row of its own, so none covers another.
    Poker::scl::CPosition place() {
        const int y = 4 + 22 * m_count++;
        return Poker::scl::CPosition(4, y, 120, 20);
    }
    Poker::scl::CWidgetForm m_form;
    int m_count = 0;
};

}  // namespace tabletest
