/*
 * Keeps the playback state of one sound source and exposes it by name, with fields for the state
 * and operations for Play and Stop.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/reflect/FieldTable.h"
#include "platform/reflect/Operation.h"

namespace longshot {

void AudioSource::SetVolume(float volume) {
    // NaN has to be caught before the clamp, whose comparisons are all false for it and would let
    // it through. Infinities need no such test: they clamp to 0 or 1.
    if (std::isnan(volume)) {
        log().Warning("AudioSource \"" + gameObject().name() +
                      "\" refused a volume that is not a number; it stays " +
                      std::to_string(volume_));
        return;
    }
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::Play() {
    // Returns before any state changes, so a refused Play neither sets playing_ nor counts in
    // playCount_.
    if (clip_.empty()) {
        log().Warning("AudioSource \"" + gameObject().name() + "\" has no clip to play");
        return;
    }
    playing_ = true;
    ++playCount_;
}

// Writable fields go through the setters, so a volume of 1.5 set by name is also stored as 1.
const FieldTable& AudioSource::Fields() {
    static constexpr Field fields[] = {
        MakeProperty<&AudioSource::clip, &AudioSource::SetClip>("clip"),
        MakeProperty<&AudioSource::volume, &AudioSource::SetVolume>("volume"),
        MakeProperty<&AudioSource::loop, &AudioSource::SetLoop>("loop"),
        MakeReadOnly<&AudioSource::playing>("playing"),
    };
    static const FieldTable table{fields};
    return table;
}

const OperationTable& AudioSource::Operations() {
    static constexpr Operation operations[] = {
        MakeOperation<&AudioSource::Play>("Play"),
        MakeOperation<&AudioSource::Stop>("Stop"),
    };
    static const OperationTable table{operations};
    return table;
}

}  // namespace longshot
