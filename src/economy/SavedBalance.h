#pragma once

#include <string_view>

#include "platform/event/Event.h"

namespace longshot {

class PrefsStore;

// The saved-balance behaviour the coin and diamond managers share: read once when the manager
// starts, and every write stored, saved under its key at once and announced, unconditionally.
// The managers keep their own names, fields, keys and events; only this code is common.
class SavedBalance {
  public:
    // The saved balance, 0 on a first run. Neither writes it back nor announces it.
    static int Read(const PrefsStore& prefs, std::string_view key);
    // Stores `value` in `balance`, saves it and announces it through `changed`.
    static void Write(PrefsStore& prefs, std::string_view key, int& balance, int value,
                      const Event<int>& changed);
    // Raises `changed` with `balance` when anyone listens.
    static void Announce(const Event<int>& changed, int balance);
};

}  // namespace longshot
