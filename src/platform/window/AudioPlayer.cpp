/*
 * Makes the SDL mixer follow the state of the scene's AudioSources. Each Sync first frees the
 * channels of destroyed sources, then gives each source found a channel of its own and compares it
 * with what that channel last heard, so the mixer is called only on a change. Clips are loaded on
 * first use and kept until the player closes. If the audio device or mixer does not open, the
 * player stays closed and Sync does nothing.
 */
#include "platform/window/AudioPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"
#include "platform/resources/ResourceLoader.h"
#include "platform/scene/Engine.h"

namespace longshot {

namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
// In sample frames: 1024 at 44100 per second is about 23 ms of sound per buffer, which bounds how
// promptly a start is heard.
constexpr int kChunkSize = 1024;

struct ChunkFree {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
using Chunk = std::unique_ptr<Mix_Chunk, ChunkFree>;

// What a channel last heard from its source, to tell a change from the same state again.
struct Channel {
    Ref<AudioSource> source;  // empty: free, or its source was destroyed since the last Sync
    bool playing = false;
    int playCount = -1;  // never matches, so a source already playing when first seen starts
    std::string clip;
    // Outside the mixer's range of 0 to MIX_MAX_VOLUME, so the first Follow sends the volume and a
    // reused channel does not keep its previous one.
    int volume = -1;
};

}  // namespace

// While open, each index into `channels` is either in `freeChannels` or mapped by
// `channelBySource`, not both.
struct AudioPlayer::Impl {
    Impl(const ResourceLoader& resources, Log& log) : resources(resources), log(log) {}

    void Open();
    void Close();
    void ReleaseDestroyed();
    int ChannelFor(AudioSource& source);
    void Follow(Channel& channel, int index, const AudioSource& source);
    void Start(int index, const AudioSource& source);
    Mix_Chunk* ChunkFor(const AudioSource& source);
    Chunk Load(const AudioSource& source);
    void WarnOnce(const AudioSource& source, const std::string& what);

    // Kept by reference, so the loader and the log must outlive their use by the player.
    const ResourceLoader& resources;
    Log& log;
    bool open = false;
    std::vector<Channel> channels;                                // by mixer channel
    std::unordered_map<const AudioSource*, int> channelBySource;  // the live ones
    std::vector<int> freeChannels;
    std::map<std::string, Chunk> chunks;  // by clip; null for one that did not load
    std::set<std::string> warned;         // clips already named in a log line
};

void AudioPlayer::Impl::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.Warning(std::string("Sound is off: no audio device (") + SDL_GetError() + ")");
        return;
    }
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kChunkSize) != 0) {
        log.Warning(std::string("Sound is off: the mixer did not open (") + Mix_GetError() + ")");
        // Balances the successful SDL_InitSubSystem, since Close returns early when `open` is
        // false.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open = true;
    // Passing -1 changes nothing and returns the current number of channels.
    channels.resize(static_cast<std::size_t>(Mix_AllocateChannels(-1)));
    // Pushed in descending order because ChannelFor takes from the back: with 8 channels, 7 goes
    // in first and 0 is handed out first.
    for (int index = static_cast<int>(channels.size()) - 1; index >= 0; --index) {
        freeChannels.push_back(index);  // the lowest first
    }
}

void AudioPlayer::Impl::Close() {
    if (!open) {
        return;
    }
    // Stops all channels first, so no chunk is still playing when it is freed.
    Mix_HaltChannel(-1);
    chunks.clear();  // before the mixer closes: the chunks are its memory
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open = false;
}

// Judges each entry by the channel's Ref and never dereferences the pointer key, which may point
// to a destroyed source.
void AudioPlayer::Impl::ReleaseDestroyed() {
    for (auto entry = channelBySource.begin(); entry != channelBySource.end();) {
        const int index = entry->second;
        if (channels[static_cast<std::size_t>(index)].source) {
            ++entry;
            continue;
        }
        Mix_HaltChannel(index);
        // Resets the remembered state as well, so the next source on this channel is treated as
        // new.
        channels[static_cast<std::size_t>(index)] = Channel{};
        freeChannels.push_back(index);
        entry = channelBySource.erase(entry);
    }
}

int AudioPlayer::Impl::ChannelFor(AudioSource& source) {
    if (const auto found = channelBySource.find(&source); found != channelBySource.end()) {
        return found->second;
    }
    if (freeChannels.empty()) {
        // Every source keeps a channel of its own, so a restart never cuts another's sound.
        const auto had = static_cast<int>(channels.size());
        // Grows geometrically: 8 channels become 8 * 2 + 8 = 24, and indices 23 down to 8 join the
        // free list.
        const int now = Mix_AllocateChannels(had * 2 + 8);
        // The max keeps the vector from shrinking, and losing channels in use, if the mixer
        // returns fewer than before.
        channels.resize(static_cast<std::size_t>(std::max(had, now)));
        for (int index = now - 1; index >= had; --index) {
            freeChannels.push_back(index);
        }
    }
    if (freeChannels.empty()) {
        return -1;  // the mixer has no more channels to give: this source stays silent
    }
    const int index = freeChannels.back();
    freeChannels.pop_back();
    channels[static_cast<std::size_t>(index)].source = RefTo(source);
    channelBySource.emplace(&source, index);
    return index;
}

void AudioPlayer::Impl::Follow(Channel& channel, int index, const AudioSource& source) {
    // Compared as the mixer's integer: 0.5 becomes 64 of 128, and changes too small to alter it
    // are not sent.
    const int volume = static_cast<int>(std::lround(source.volume() * MIX_MAX_VOLUME));
    if (volume != channel.volume) {
        Mix_Volume(index, volume);
        channel.volume = volume;
    }
    if (source.playing()) {
        // A changed play count reveals a source that was played again while already playing, which
        // the playing flag alone would miss.
        if (!channel.playing || channel.playCount != source.playCount() ||
            channel.clip != source.clip()) {
            Start(index, source);
        }
    } else if (channel.playing) {
        Mix_HaltChannel(index);
    }
    // Recorded even when Start failed, so a broken clip is not tried again each frame, only after
    // a new play or a change of clip.
    channel.playing = source.playing();
    channel.playCount = source.playCount();
    channel.clip = source.clip();
}

void AudioPlayer::Impl::Start(int index, const AudioSource& source) {
    // Halted before the checks, so a clip that cannot play leaves silence, not the previous sound.
    Mix_HaltChannel(index);
    if (source.clip().empty()) {
        return;  // the source refused to play already, with its own log line
    }
    Mix_Chunk* chunk = ChunkFor(source);
    if (chunk == nullptr) {
        return;
    }
    // The mixer takes the number of repeats: -1 loops without end, 0 plays once.
    if (Mix_PlayChannel(index, chunk, source.loop() ? -1 : 0) == -1) {
        WarnOnce(source, std::string("did not play (") + Mix_GetError() + ")");
    }
}

Mix_Chunk* AudioPlayer::Impl::ChunkFor(const AudioSource& source) {
    auto found = chunks.find(source.clip());
    if (found == chunks.end()) {
        // A failed load is stored as null too, so a file that appears later is not picked up by
        // this player.
        found = chunks.emplace(source.clip(), Load(source)).first;
    }
    return found->second.get();
}

Chunk AudioPlayer::Impl::Load(const AudioSource& source) {
    const std::string& clip = source.clip();
    // Checked before the name is joined to the root, so a refused path never reaches the file
    // system. An accepted "sfx/tap" becomes sfx/tap.wav under the root.
    if (!ResourceLoader::IsSafePath(clip)) {
        WarnOnce(source, "refused: its path could leave the resource folder; it stays silent");
        return nullptr;
    }
    const auto file = resources.root() / (clip + ".wav");
    std::error_code error;
    // The error_code overload does not throw; a file system error counts as not found.
    if (!std::filesystem::is_regular_file(file, error)) {
        WarnOnce(source, "not found: " + file.string() + "; it stays silent");
        return nullptr;
    }
    Chunk chunk(Mix_LoadWAV(file.string().c_str()));
    if (!chunk) {
        WarnOnce(source, "did not load from " + file.string() + " (" + Mix_GetError() +
                             "); it stays silent");
    }
    return chunk;
}

void AudioPlayer::Impl::WarnOnce(const AudioSource& source, const std::string& what) {
    // Once per clip: every source of a broken clip would say the same each frame.
    if (warned.insert(source.clip()).second) {
        log.Warning("Sound clip \"" + source.clip() + "\" of the AudioSource on \"" +
                    source.gameObject().name() + "\" " + what);
    }
}

AudioPlayer::AudioPlayer(const ResourceLoader& resources, Log& log)
    : impl_(std::make_unique<Impl>(resources, log)) {
    impl_->Open();
}

AudioPlayer::~AudioPlayer() {
    impl_->Close();
}

void AudioPlayer::Sync(Engine& engine) {
    if (!impl_->open) {
        return;
    }
    // Must come before the lookups: a new source may occupy a destroyed one's address and would
    // otherwise inherit its channel.
    impl_->ReleaseDestroyed();
    for (AudioSource* source : engine.FindObjectsOfType<AudioSource>(true)) {
        const int index = impl_->ChannelFor(*source);
        if (index < 0) {
            continue;
        }
        // The reference is taken only after ChannelFor, which may grow the vector and move its
        // elements.
        impl_->Follow(impl_->channels[static_cast<std::size_t>(index)], index, *source);
    }
}

// Gives -1 for a source that has no channel, including one that no Sync has met yet.
int AudioPlayer::channelOf(const AudioSource& source) const {
    const auto found = impl_->channelBySource.find(&source);
    return found != impl_->channelBySource.end() ? found->second : -1;
}

}  // namespace longshot
