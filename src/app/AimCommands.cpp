/*
 * Driver commands that aim at a named figure and fire. Aim settles the part, the figure and the
 * mission rig in that order, then hands them to Track, which steps frames until the shot would
 * hit, the figure is gone, the look limits stop it or the frames run out. Fire leaves the press
 * and its frame to FireControl. Lookup failures travel as Result refusals and become the answer's
 * text.
 */
#include "app/AimCommands.h"

#include <cstdint>
#include <string>

#include "app/AimTracker.h"
#include "app/CommandTable.h"
#include "app/DriverCommand.h"
#include "app/DriverContext.h"
#include "app/FireControl.h"
#include "app/MissionRig.h"
#include "app/ShotAim.h"
#include "mission/Citizen.h"
#include "mission/PlayScreenController.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace longshot {
namespace {

// Ten seconds at the default step: the view eases a half turn in well under that.
constexpr std::int64_t kMostAimFrames = 600;

std::string Frames(std::int64_t count) {
    return std::to_string(count) + (count == 1 ? " frame" : " frames");
}

// An object that does not exist and one without a Citizen give the same refusal; a figure that
// exists but is inactive gets its own, as it may still appear later.
Result<Citizen*> FigureNamed(const DriverContext& context, const std::string& name) {
    GameObject* object = context.FindObject(name);
    Citizen* figure = object != nullptr ? object->GetComponent<Citizen>() : nullptr;
    if (figure == nullptr) {
        return Refusal{"no figure named " + CommandAnswer::Quoted(name)};
    }
    if (!object->activeInHierarchy()) {
        return Refusal{CommandAnswer::Quoted(name) + " is not in sight yet"};
    }
    return figure;
}

// Steps frames, dragging the view after the figure, until the shot's ray meets its pose.
CommandAnswer Track(DriverContext& context, const MissionRig& rig, Citizen& figure,
                    ShotAim::Part part) {
    // The name is copied because the failure answer below still needs it when the figure no longer
    // exists.
    const std::string name = figure.gameObject().name();
    const std::string aimed = name + " " + std::string(ShotAim::NameOf(part));
    // Frames run inside the loop can destroy the figure, so it is fetched through the Ref on each
    // pass and the parameter is not used again.
    const Ref<Citizen> watched = RefTo(figure);
    AimTracker tracker(rig, context.step());
    // The bound is inclusive: 601 checks around at most 600 frames, so the pose after the last
    // frame is still tested.
    for (std::int64_t frame = 0; frame <= kMostAimFrames; ++frame) {
        Citizen* seen = watched.get();
        if (seen == nullptr || !seen->IsLive()) {
            tracker.Lift(context.engine());
            return CommandAnswer::Failed(CommandAnswer::Quoted(name) + " left the scene after " +
                                         Frames(frame));
        }
        // Tested before any drag, so a view already on the figure answers "after 0 frames" and
        // runs nothing.
        if (tracker.Strikes(*seen, part)) {
            tracker.Lift(context.engine());
            return CommandAnswer::Done("aimed at " + aimed + " after " + Frames(frame));
        }
        // A value here is the reason the target lies outside the limits; an empty one means the
        // drag is queued and takes effect in the frame run below.
        if (auto outside = tracker.Follow(context.engine(), *seen, part)) {
            tracker.Lift(context.engine());
            return CommandAnswer::Failed("cannot aim at " + aimed + ": " + *outside +
                                         " (the look limits of \"PlayerPos\")");
        }
        if (frame < kMostAimFrames) {
            context.RunFrame();
        }
    }
    // Like the other exits, this one lifts the drag, or the look input would stay held after the
    // command ends.
    tracker.Lift(context.engine());
    return CommandAnswer::Failed(aimed + " not struck within " + Frames(kMostAimFrames));
}

// The part is checked first, so a misspelt one is reported without searching the scene; left out,
// it is the body.
CommandAnswer Aim(DriverContext& context, const DriverCommand& command) {
    const auto part = ShotAim::PartNamed(command.argCount() > 1 ? command.arg(1) : "body");
    if (!part) {
        return CommandAnswer::Failed(CommandAnswer::Quoted(command.arg(1)) +
                                     " is not a part to aim at (head, body)");
    }
    const Result<Citizen*> figure = FigureNamed(context, command.arg(0));
    if (!figure) {
        return CommandAnswer::Failed(figure.why());
    }
    const Result<MissionRig> rig = MissionRig::Find(context.engine());
    if (!rig) {
        return CommandAnswer::Failed(rig.why());
    }
    // The rig can be found while the briefing still shows. Without this check Track would spend
    // all its frames on a view that cannot move.
    if (!rig->screen->IsGameStarted) {
        return CommandAnswer::Failed("the mission is not started, so the view does not turn");
    }
    return Track(context, *rig, **figure, *part);
}

CommandAnswer Fire(DriverContext& context, const DriverCommand& /*command*/) {
    const Result<FireControl::Outcome> outcome = FireControl::Press(context);
    if (!outcome) {
        return CommandAnswer::Failed(outcome.why());
    }
    return CommandAnswer::Value(outcome->Describe());
}

}  // namespace

void RegisterAimCommands(CommandTable& table) {
    table.Register({"aim", "NAME [head|body]", 1, 2, &Aim,
                    "drags the view until the shot's ray meets the figure's head or chest"});
    table.Register({"fire", "", 0, 0, &Fire,
                    "presses the fire button, runs a frame and says what the shot did"});
}

}  // namespace longshot
