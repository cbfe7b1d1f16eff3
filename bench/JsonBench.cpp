// Reading and writing a catalogue-sized JSON text through JsonNode, next to the library it is
// built on doing the same work on the same text; and reading one object of many members, whose
// cost must grow with the member count, not its square. Figures: docs/performance.md, section
// "JSON".

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/json/JsonNode.h"

namespace {

// A floor, not an exact size: the text stops growing with the first weapon that reaches it, so it
// ends up longer by part of a weapon and the closing brackets.
constexpr std::size_t kCatalogueBytes = 200 * 1000;

// Adds the quotes and escapes nothing, so a caller whose text holds quotes or backslashes must
// pass them already escaped, as Weapon does for the name.
std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// One upgrade table: levels with their cost and value, all spelled as text as the game's data
// files do, with the occasional plain number.
std::string UpgradeTable(int weapon, int track) {
    std::string table = "[";
    for (int level = 1; level <= 5; ++level) {
        if (level > 1) {
            table += ",";
        }
        // Weapon 7, track 1, level 2 costs 100 * 2 * 2 + 7 = 407. The level is even, so it is
        // written as a plain number; level 3 gives 607 and is written as "607".
        const int cost = 100 * level * (track + 1) + weapon;
        // The values are multiples of an eighth, so five characters hold them whole: level 1 gives
        // 1.125000, cut to 1.125. Level 1 alone has a real boolean for Unlocked; the others carry
        // the text "false".
        table += "{\"Level\":" + Quoted(std::to_string(level)) + ",\"Cost\":" +
                 (level % 2 == 0 ? std::to_string(cost) : Quoted(std::to_string(cost))) +
                 ",\"Value\":" + Quoted(std::to_string(1.0 + 0.125 * level).substr(0, 5)) +
                 ",\"Unlocked\":" + (level == 1 ? "true" : "\"false\"") + "}";
    }
    return table + "]";
}

// Everything follows from the index, so the text is the same on each run. Index 7 gives Type 3,
// Damage "27", Range 107.5, FireRate "0.17" and Purchased false. The escaped quotes in the name
// make a parser unescape and a writer escape again.
std::string Weapon(int index) {
    const std::string id = std::to_string(index);
    return "{\"Id\":" + id + ",\"Name\":" + Quoted("Rifle " + id + " \\\"Mk" + id + "\\\"") +
           ",\"Type\":" + std::to_string(index % 4) +
           ",\"Damage\":" + Quoted(std::to_string(20 + index % 60)) +
           ",\"Range\":" + std::to_string(100 + index % 400) + ".5" +
           ",\"FireRate\":" + Quoted("0." + std::to_string(10 + index % 89)) +
           ",\"Purchased\":" + (index % 3 == 0 ? "\"true\"" : "false") +
           ",\"Offset\":[0,\"1.5\",-0.25]" + ",\"Tint\":[1,0.5,\"0.25\",1]" +
           ",\"Upgrades\":{\"Damage\":" + UpgradeTable(index, 0) +
           ",\"Range\":" + UpgradeTable(index, 1) + ",\"Zoom\":" + UpgradeTable(index, 2) + "}}";
}

// About 200 KB: a versioned catalogue holding an array of weapons.
const std::string& Catalogue() {
    // Built on the first call and shared afterwards, so the benchmarks read identical bytes and no
    // iteration pays for a copy.
    static const std::string text = [] {
        std::string catalogue = "{\"Version\":\"3\",\"Currency\":\"coins\",\"Weapons\":[";
        for (int index = 0; catalogue.size() < kCatalogueBytes; ++index) {
            if (index > 0) {
                catalogue += ",";
            }
            catalogue += Weapon(index);
        }
        return catalogue + "]}";
    }();
    return text;
}

void CountBytes(benchmark::State& state) {
    // Counts the input text once per iteration, also where an iteration both reads and writes, so
    // rates compare between libraries for the same work.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(Catalogue().size()));
    state.counters["text_bytes"] = static_cast<double>(Catalogue().size());
}

void BM_JsonNodeParseWrite(benchmark::State& state) {
    for (auto _ : state) {
        // The parsed tree and the written text live inside the loop body, so freeing them is part
        // of the measured time.
        const auto parsed = longshot::JsonNode::Parse(Catalogue());
        if (!parsed.ok()) {
            // SkipWithError does not leave a range-based loop by itself, hence the break.
            state.SkipWithError(parsed.error().message.c_str());
            break;
        }
        std::string written = parsed.root().Write();
        benchmark::DoNotOptimize(written.data());
    }
    CountBytes(state);
}

void BM_NlohmannParseDump(benchmark::State& state) {
    for (auto _ : state) {
        // This parse throws on malformed text by default, so there is no result to test.
        const auto parsed = nlohmann::json::parse(Catalogue());
        std::string written = parsed.dump();
        benchmark::DoNotOptimize(written.data());
    }
    CountBytes(state);
}

// The same with members kept in document order, as JsonNode keeps them.
void BM_NlohmannOrderedParseDump(benchmark::State& state) {
    for (auto _ : state) {
        // ordered_json keeps members in a vector and searches it linearly, where json uses a
        // sorted map.
        const auto parsed = nlohmann::ordered_json::parse(Catalogue());
        std::string written = parsed.dump();
        benchmark::DoNotOptimize(written.data());
    }
    CountBytes(state);
}

void BM_JsonNodeParse(benchmark::State& state) {
    for (auto _ : state) {
        const auto parsed = longshot::JsonNode::Parse(Catalogue());
        benchmark::DoNotOptimize(parsed.ok());
    }
    CountBytes(state);
}

void BM_NlohmannParse(benchmark::State& state) {
    for (auto _ : state) {
        const auto parsed = nlohmann::json::parse(Catalogue());
        benchmark::DoNotOptimize(parsed.is_object());
    }
    CountBytes(state);
}

void BM_JsonNodeWrite(benchmark::State& state) {
    // Parsed once before the loop, so only the writing is timed; the byte rate still refers to the
    // catalogue's length.
    const auto parsed = longshot::JsonNode::Parse(Catalogue());
    for (auto _ : state) {
        std::string written = parsed.root().Write();
        benchmark::DoNotOptimize(written.data());
    }
    CountBytes(state);
}

void BM_NlohmannDump(benchmark::State& state) {
    const auto parsed = nlohmann::json::parse(Catalogue());
    for (auto _ : state) {
        std::string written = parsed.dump();
        benchmark::DoNotOptimize(written.data());
    }
    CountBytes(state);
}

// One object of `members` members, "member0":"0" onwards, as a flat save or lookup table is.
std::string WideObject(std::size_t members) {
    // Three members give {"member0":"0","member1":"1","member2":"2"}, and zero give {}. No name
    // repeats, so the parser must keep every member.
    std::string text = "{";
    for (std::size_t i = 0; i < members; ++i) {
        const std::string number = std::to_string(i);
        text += (i > 0 ? ",\"member" : "\"member") + number + "\":" + Quoted(number);
    }
    return text + "}";
}

void CountMembers(benchmark::State& state) {
    // Items are members, so a parser with linear cost shows a roughly steady rate as the object
    // grows, while a quadratic one loses about a factor of ten at each tenfold step.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

void BM_JsonNodeParseWideObject(benchmark::State& state) {
    // The text is built outside the loop and stays out of the timing.
    const std::string text = WideObject(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        const auto parsed = longshot::JsonNode::Parse(text);
        benchmark::DoNotOptimize(parsed.ok());
    }
    CountMembers(state);
}

void BM_NlohmannParseWideObject(benchmark::State& state) {
    const std::string text = WideObject(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        const auto parsed = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(parsed.is_object());
    }
    CountMembers(state);
}

BENCHMARK(BM_JsonNodeParseWrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NlohmannParseDump)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NlohmannOrderedParseDump)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_JsonNodeParse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NlohmannParse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_JsonNodeWrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NlohmannDump)->Unit(benchmark::kMicrosecond);
// From the smallest to the largest argument the members grow 100 times: linear cost grows about as
// much, quadratic cost about 10,000 times.
BENCHMARK(BM_JsonNodeParseWideObject)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NlohmannParseWideObject)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
