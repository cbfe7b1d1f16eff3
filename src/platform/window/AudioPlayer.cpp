#include "platform/window/AudioPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"
#include "platform/resources/ResourceLoader.h"
#include "platform/scene/Engine.h"

namespace longshot {

namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kChunkSize = 1024;

struct ChunkFree {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
using Chunk = std::unique_ptr<Mix_Chunk, ChunkFree>;

// What a channel last heard from its source, to tell a change from the same state again.
struct Channel {
    bool taken = false;
    Ref<AudioSource> source;  // empty while taken: its source was destroyed
    bool playing = false;
    int playCount = -1;  // never matches, so a source already playing when first seen starts
    std::string clip;
    int volume = -1;
};

}  // namespace

struct AudioPlayer::Impl {
    Impl(const ResourceLoader& resources, Log& log) : resources(resources), log(log) {}

    void Open();
    void Close();
    void ReleaseDestroyed();
    int ChannelFor(AudioSource& source);
    void Follow(Channel& channel, int index, const AudioSource& source);
    void Start(int index, const AudioSource& source);
    Mix_Chunk* ChunkFor(const std::string& clip);
    Chunk Load(const std::string& clip);
    void WarnOnce(const std::string& clip, const std::string& text);

    const ResourceLoader& resources;
    Log& log;
    bool open = false;
    std::vector<Channel> channels;        // by mixer channel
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
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open = true;
    channels.resize(static_cast<std::size_t>(Mix_AllocateChannels(-1)));
}

void AudioPlayer::Impl::Close() {
    if (!open) {
        return;
    }
    Mix_HaltChannel(-1);
    chunks.clear();  // before the mixer closes: the chunks are its memory
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open = false;
}

void AudioPlayer::Impl::ReleaseDestroyed() {
    for (std::size_t index = 0; index < channels.size(); ++index) {
        Channel& channel = channels[index];
        if (channel.taken && !channel.source) {
            Mix_HaltChannel(static_cast<int>(index));
            channel = Channel{};
        }
    }
}

int AudioPlayer::Impl::ChannelFor(AudioSource& source) {
    std::size_t freeIndex = channels.size();
    for (std::size_t index = 0; index < channels.size(); ++index) {
        if (channels[index].source.get() == &source) {
            return static_cast<int>(index);
        }
        if (freeIndex == channels.size() && !channels[index].taken) {
            freeIndex = index;
        }
    }
    if (freeIndex == channels.size()) {
        // Every source keeps a channel of its own, so a restart never cuts another's sound.
        const int wanted = static_cast<int>(channels.size()) * 2 + 8;
        channels.resize(static_cast<std::size_t>(Mix_AllocateChannels(wanted)));
    }
    channels[freeIndex] = Channel{};
    channels[freeIndex].taken = true;
    channels[freeIndex].source = RefTo(source);
    return static_cast<int>(freeIndex);
}

void AudioPlayer::Impl::Follow(Channel& channel, int index, const AudioSource& source) {
    const int volume = static_cast<int>(std::lround(source.volume() * MIX_MAX_VOLUME));
    if (volume != channel.volume) {
        Mix_Volume(index, volume);
        channel.volume = volume;
    }
    if (source.playing()) {
        if (!channel.playing || channel.playCount != source.playCount() ||
            channel.clip != source.clip()) {
            Start(index, source);
        }
    } else if (channel.playing) {
        Mix_HaltChannel(index);
    }
    channel.playing = source.playing();
    channel.playCount = source.playCount();
    channel.clip = source.clip();
}

void AudioPlayer::Impl::Start(int index, const AudioSource& source) {
    Mix_HaltChannel(index);
    if (source.clip().empty()) {
        return;  // the source refused to play already, with its own log line
    }
    Mix_Chunk* chunk = ChunkFor(source.clip());
    if (chunk == nullptr) {
        return;
    }
    if (Mix_PlayChannel(index, chunk, source.loop() ? -1 : 0) == -1) {
        WarnOnce(source.clip(),
                 "Sound clip \"" + source.clip() + "\" did not play (" + Mix_GetError() + ")");
    }
}

Mix_Chunk* AudioPlayer::Impl::ChunkFor(const std::string& clip) {
    auto found = chunks.find(clip);
    if (found == chunks.end()) {
        found = chunks.emplace(clip, Load(clip)).first;
    }
    return found->second.get();
}

Chunk AudioPlayer::Impl::Load(const std::string& clip) {
    if (!ResourceLoader::IsSafePath(clip)) {
        WarnOnce(clip, "Sound clip \"" + clip +
                           "\" refused: its path could leave the resource folder; it stays "
                           "silent");
        return nullptr;
    }
    const auto file = resources.root() / (clip + ".wav");
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        WarnOnce(clip,
                 "Sound clip \"" + clip + "\" not found: " + file.string() + "; it stays silent");
        return nullptr;
    }
    Chunk chunk(Mix_LoadWAV(file.string().c_str()));
    if (!chunk) {
        WarnOnce(clip, "Sound clip \"" + clip + "\" did not load from " + file.string() + " (" +
                           Mix_GetError() + "); it stays silent");
    }
    return chunk;
}

void AudioPlayer::Impl::WarnOnce(const std::string& clip, const std::string& text) {
    if (warned.insert(clip).second) {
        log.Warning(text);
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
    impl_->ReleaseDestroyed();
    for (AudioSource* source : engine.FindObjectsOfType<AudioSource>(true)) {
        const int index = impl_->ChannelFor(*source);
        impl_->Follow(impl_->channels[static_cast<std::size_t>(index)], index, *source);
    }
}

int AudioPlayer::channelOf(const AudioSource& source) const {
    for (std::size_t index = 0; index < impl_->channels.size(); ++index) {
        if (impl_->channels[index].source.get() == &source) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

}  // namespace longshot
