#pragma once
// Runs the built application as a process of its own, from a copy of its bundle folder that a
// test may change, and reads what it writes to standard error.

#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class AppProcess {
public:
    // Copies the built Quorvale.app into a fresh temporary folder named `bundleName`.
    explicit AppProcess(const std::string& bundleName = "Quorvale.app");
    ~AppProcess();
    AppProcess(const AppProcess&) = delete;
    AppProcess& operator=(const AppProcess&) = delete;

    const std::filesystem::path& bundle() const { return bundle_; }
    void setEnvironment(std::string name, std::string value);

    void start();
    // Reads output until `text` appears in it or `limit` passes; answers whether it appeared.
    bool waitForOutput(const std::string& text, std::chrono::milliseconds limit);
    // Waits for the process to end by itself; answers its exit status, or none when it did not
    // end within `limit` (it is then killed) or ended by a signal.
    std::optional<int> waitForExit(std::chrono::milliseconds limit);
    void signal(int number);

    const std::string& output() const { return output_; }
    // The output's lines that start with `prefix` (glog's "E" for ERROR lines, say).
    std::vector<std::string> linesStartingWith(const std::string& prefix) const;
    bool endedBySignal() const { return endedBySignal_; }

private:
    bool readSome(int timeoutMs);

    std::filesystem::path folder_;
    std::filesystem::path bundle_;
    std::vector<std::pair<std::string, std::string>> environment_;
    int pid_ = -1;
    int stderrFd_ = -1;
    std::string output_;
    bool endedBySignal_ = false;
};
