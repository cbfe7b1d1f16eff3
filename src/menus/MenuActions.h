#pragma once

#include <string>
#include <string_view>

namespace longshot {

class Component;
class GameObject;

// What every menu screen and popup does the same way: log a button's analytics event, spawn a
// popup template, offer a rewarded video. Each says in the log when it cannot.

// Logs `name` through the ad manager; without one, a log line says the event was dropped.
void LogMenuEvent(const Component& caller, std::string_view name);

// Spawns the popup template at `path` at the top of the scene; null, with a log line naming
// the caller and the template, when it cannot be made.
GameObject* SpawnPopup(const Component& caller, const std::string& path);

// The kinds a rewarded video can pay.
enum class VideoReward { Coins, Diamonds, Energy };

// Marks the kind pending, sets its amount and asks for the video, in that order.
void OfferRewardedVideo(const Component& caller, VideoReward kind, int amount);

// Text read as a whole number of at least 0: only digits count, anything else (empty, a sign,
// letters) reads as 0, and digits beyond the 32-bit range read as its maximum.
int WholeNumberOrZero(std::string_view text);

}  // namespace longshot
