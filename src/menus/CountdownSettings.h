#pragma once

#include <string>

namespace longshot {

class FieldTable;

// How the splash countdown runs: from which number it counts down, and where it goes then.
struct CountdownSettings {
    int from = 3;
    std::string nextScene = "MainMenu";

    static const FieldTable& Fields();
};

}  // namespace longshot
