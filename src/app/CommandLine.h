#pragma once

#include <string>

#include "app/DriverSettings.h"

namespace longshot {

// The parsed command line: either settings to run with, or a message and an exit status to
// stop with (help, or a bad option).
class CommandLine {
  public:
    static constexpr int kUsageError = 2;
    // Every command-line error starts with the prefix and ends with the hint.
    static constexpr const char* kErrorPrefix = "longshot: ";
    static constexpr const char* kHelpHint = "Run with --help for more information.";

    static CommandLine Parse(int argc, const char* const* argv);

    bool shouldRun() const { return shouldRun_; }
    const DriverSettings& settings() const { return settings_; }
    // When not running: what to print (to stdout for help, to stderr otherwise) and the status.
    const std::string& message() const { return message_; }
    bool messageIsError() const { return exitStatus_ != 0; }
    int exitStatus() const { return exitStatus_; }

  private:
    static CommandLine Stop(std::string message, int exitStatus);
    static CommandLine Refuse(const std::string& why);

    bool shouldRun_ = true;
    DriverSettings settings_;
    std::string message_;
    int exitStatus_ = 0;
};

}  // namespace longshot
