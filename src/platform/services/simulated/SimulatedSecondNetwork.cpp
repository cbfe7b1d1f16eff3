/*
 * Keeps one video in store after Initialize accepts a game id. Load and Decide form a loop that
 * runs until a load fills, and the end of a showing starts it again through the callback given to
 * BeginShowing. ready_ is true from a fill until a showing begins; a Show that cannot begin posts
 * a Failed report instead.
 */
#include "platform/services/simulated/SimulatedSecondNetwork.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace longshot {

SimulatedSecondNetwork::SimulatedSecondNetwork(AdNetworkSettings settings, Random& random, Log& log)
    : core_(settings, random, log, kName) {}

void SimulatedSecondNetwork::Initialize(std::string_view gameId) {
    if (initialized()) {
        core_.log().Warning("The second network is already initialised with \"" + gameId_ +
                            "\"; a second initialisation is ignored");
        return;
    }
    // An empty id would leave initialized() false even after loading began, so it is refused.
    if (gameId.empty()) {
        core_.log().Warning("The second network cannot start without a game id");
        return;
    }
    gameId_ = std::string(gameId);
    Load(core_.settings().loadDelay);
}

void SimulatedSecondNetwork::Load(double delay) {
    core_.StartLoad(kLoadKind, delay, [this](bool filled) { Decide(filled); });
}

void SimulatedSecondNetwork::Decide(bool filled) {
    ready_ = filled;
    if (!filled) {
        // A load delay of 0.2 retries after 1 second and one of 3 after 3, so a delay of 0 cannot
        // retry without pause.
        Load(std::max(core_.settings().loadDelay, kRetryDelay));
    }
}

void SimulatedSecondNetwork::Show(std::string_view placement) {
    // An owned copy, since the reports may run after the caller's view is gone.
    const std::string name(placement);
    if (!ready_) {
        core_.Post([this, name] { Report(name, ShowResult::Failed); });
        return;
    }
    const bool began =
        core_.BeginShowing("video \"" + name + "\"", [this, name](ShowResult result) {
            Load(core_.settings().loadDelay);
            Report(name, result);
        });
    if (began) {
        ready_ = false;
    } else {
        core_.Post([this, name] { Report(name, ShowResult::Failed); });
    }
}

void SimulatedSecondNetwork::Report(std::string placement, ShowResult result) {
    if (ShowFinished.HasListeners()) {
        ShowFinished.Raise(std::move(placement), result);
    }
}

AdNetworkStatus SimulatedSecondNetwork::Status() const {
    AdNetworkStatus status;
    if (core_.showing()) {
        status.showing.push_back(*core_.showing());
    }
    if (ready_) {
        status.loaded.emplace_back("video");
    }
    return status;
}

}  // namespace longshot
