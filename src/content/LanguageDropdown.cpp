/*
 * Ties a Dropdown to the language manager in both directions. Start fills the options from the
 * manager's list, selects the active language and only then subscribes to both sides. A choice
 * goes through the handler to ChangeLanguage, and a switch from anywhere comes back through
 * LanguageChanged to ShowActiveLanguage. Options and languages are matched by position, so the two
 * lists must keep the same order.
 */
#include "content/LanguageDropdown.h"

#include <cstddef>
#include <string>
#include <vector>

#include "content/LanguageManager.h"
#include "platform/log/Log.h"
#include "platform/ui/Dropdown.h"

namespace longshot {

void LanguageDropdown::Start() {
    Dropdown* control = GetComponent<Dropdown>();
    LanguageManager* languages = LanguageManager::Instance();
    // Both are needed; returning here leaves no subscriptions and an unset reference, which
    // ShowActiveLanguage checks for.
    if (control == nullptr || languages == nullptr) {
        log().Warning("LanguageDropdown on \"" + gameObject().name() + "\" has no " +
                      (control == nullptr ? "Dropdown" : "LanguageManager") + "; it stays idle");
        return;
    }
    dropdown = RefTo(*control);
    std::vector<std::string> names;
    // Takes every language, even one with an empty name, because leaving one out would shift the
    // positions after it.
    for (const Language& language : languages->Languages()) {
        names.push_back(language.Name);
    }
    control->SetOptions(std::move(names));
    ShowActiveLanguage();
    // Subscribed after the options and selection are set, so the set-up cannot arrive in the
    // handler as a player's choice.
    valueChanged_ = Listen(control->onValueChanged,
                           [this](int index) { myDropdownValueChangedHandler(index); });
    // A switch made elsewhere (the driver, another screen) must not leave the old choice showing.
    languageChanged_ = Listen(languages->LanguageChanged, [this] { ShowActiveLanguage(); });
}

void LanguageDropdown::OnDestroy() {
    // Both callbacks hold this component's address and must not outlast it.
    valueChanged_.Reset();
    languageChanged_.Reset();
}

// Takes a position, not a language id. With two languages, 0 and 1 are accepted and anything else
// is ignored; the test is made here because the handler can also be called by name as an
// operation.
void LanguageDropdown::myDropdownValueChangedHandler(int index) {
    LanguageManager* languages = LanguageManager::Instance();
    if (languages == nullptr || index < 0 ||
        static_cast<std::size_t>(index) >= languages->Languages().size()) {
        return;  // no languages: the drop-down has nothing to choose
    }
    // The id comes from the manager's own list, so the change cannot be refused.
    (void)languages->ChangeLanguage(languages->Languages()[static_cast<std::size_t>(index)].Id);
}

void LanguageDropdown::ShowActiveLanguage() {
    LanguageManager* languages = LanguageManager::Instance();
    if (dropdown && languages != nullptr) {
        // Setting the value silently keeps a language switch from coming back as a new choice and
        // calling ChangeLanguage again.
        dropdown->SetValueWithoutNotify(languages->GetIndexOfLanguage());
    }
}

const FieldTable& LanguageDropdown::Fields() {
    static constexpr Field fields[] = {MakeField<&LanguageDropdown::dropdown>("dropdown")};
    static const FieldTable table{fields};
    return table;
}

const OperationTable& LanguageDropdown::Operations() {
    static constexpr Operation operations[] = {
        MakeOperation<&LanguageDropdown::myDropdownValueChangedHandler>(
            "myDropdownValueChangedHandler")};
    static const OperationTable table{operations};
    return table;
}

}  // namespace longshot
