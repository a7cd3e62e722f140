#pragma once

#include "contacts/contact_operations.h"
#include "platform/shell.h"
#include "screens/screen.h"

namespace kelvaro {

struct App;

// The App's answers to what the screens ask for.
class AppActions : public ScreenActions {
public:
    explicit AppActions(App& app) : app_(app) {}
    void contact_action(ContactAction action) override;
    void list_action(ListAction action) override;
    void info_menu_action(InfoMenuItem item) override;
    void main_menu_action(MainMenuItem item) override;
    void dial(const TextString& number) override;
    std::unique_ptr<Picture> contact_photo(const ContactRecord& contact, int32_t w, int32_t h,
                                           bool cut) override;
    void answer_call() override;
    void reject_call() override;
    void pass_key(uint32_t key) override;
    void recall() override;
    std::string window_note() override;

private:
    App& app_;
};

// A question in a system box owned by the main window, whose answer (platform::kResult…) it
// returns; the shell bars stay with the box while it shows. `labels`, when given, name the
// buttons (Yes, No, Cancel) by what they do.
int question_box(App& app, const TextString& caption, const TextString& text,
                 platform::MessageBoxButtons buttons, std::span<const TextString> labels = {});

// A Yes/No question in a system box: 1 for Yes.
ConfirmQuestion confirm(App& app);

// Hands the screen back to the phone: the display's orientation restored, the window hidden,
// and the start window waiting for the next time the program is shown.
void hide_program(App& app);
// The same without the start window: the program comes back where the user was (after a call,
// a message or a mail started from the program).
void hide_window(App& app);

}  // namespace kelvaro
