/*
 * Write updates the caller's balance, then the store, and raises the event last, so a listener
 * that reads the balance during the event already finds the new value.
 */
#include "economy/SavedBalance.h"

#include "platform/save/PrefsStore.h"

namespace longshot {

int SavedBalance::Read(const PrefsStore& prefs, std::string_view key) {
    return prefs.GetInt(key, 0);
}

void SavedBalance::Write(PrefsStore& prefs, std::string_view key, int& balance, int value,
                         const Event<int>& changed) {
    balance = value;
    prefs.SetInt(key, balance);
    Announce(changed, balance);
}

void SavedBalance::Announce(const Event<int>& changed, int balance) {
    if (changed.HasListeners()) {
        changed.Raise(balance);
    }
}

}  // namespace longshot
