#pragma once

namespace longshot {

class Log;
class Random;
class ResourceLoader;
class Time;

// What the engine lends the services it is asked to build: all of it outlives them.
struct ServiceContext {
    Log& log;
    // The engine's seeded generator; the simulated networks draw their fill from it.
    Random& random;
    // Game time for the analytics lines.
    const Time& time;
    const ResourceLoader& resources;
};

}  // namespace longshot
