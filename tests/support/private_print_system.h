// A CUPS scheduler of the test's own: cupsd started in a temporary folder,
// listening only on a socket there, with raw queues whose jobs' bytes a
// small backend appends to a file per queue. While it runs, CUPS_SERVER
// points at it and the variables that choose a queue (PRINTER, LPDEST,
// QUILLORY_LPT1..3) and the locale are cleared; all are put back when it
// stops.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

class TPrivatePrintSystem {
public:
    TPrivatePrintSystem();
    ~TPrivatePrintSystem();
    TPrivatePrintSystem(const TPrivatePrintSystem&) = delete;
    TPrivatePrintSystem& operator=(const TPrivatePrintSystem&) = delete;

    // False, with the reason in WhyNot, when cupsd is missing or would not
    // start here: the test is then skipped, not passed.
    bool Running() const { return daemon_ > 0; }
    const std::string& WhyNot() const { return whyNot_; }
    const std::filesystem::path& Folder() const { return folder_; }

    // Runs a CUPS command (lpadmin, cupsreject...) against this scheduler;
    // true when it exits with 0.
    bool Command(const std::vector<std::string>& args);
    // An enabled raw queue that accepts jobs.
    bool AddQueue(const std::string& queue);
    // The bytes the queue's jobs delivered, in the order they printed.
    std::string Captured(const std::string& queue) const;
    // Waits until no job of the queue is pending or printing; false when
    // that takes longer than Seconds.
    bool WaitUntilIdle(const std::string& queue, int seconds = 30) const;
    // The titles of the queue's completed jobs, oldest first.
    std::vector<std::string> CompletedJobs(const std::string& queue) const;
    // Every job the queue holds or held, whatever its state.
    int JobCount(const std::string& queue) const;
    // The numbers and titles of those jobs, by number.
    std::map<int, std::string> Jobs(const std::string& queue) const;

    static void SetVariable(const std::string& name, const std::optional<std::string>& value);

private:
    bool Start();
    void Stop();
    void Remember(const std::string& name);

    std::filesystem::path folder_;
    std::string socket_;
    pid_t daemon_ = -1;
    std::string whyNot_;
    std::map<std::string, std::optional<std::string>> saved_;
};
