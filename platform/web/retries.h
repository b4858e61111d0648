#pragma once

#include <functional>
#include <map>
#include <string>

// The downloads that the game cannot start without, on a network that fails now and then.
namespace platform::web {

/// Tries each of them again while the network fails it: after 1, 2, 4 and 8 seconds, then every 10, only
/// while the page is in sight, and at once when the browser is back online. Meanwhile the page says that the
/// game waits for the network, and why; it stops saying so once all of them go on. A failure that no try can
/// mend stops them all, and the page asks for a reload: so does a server that answers that it does not have
/// the file, or will not send it.
class Retries {
public:
    /// Makes a try at the download with this number.
    using Attempt = std::function<void(int id)>;

    Retries() = default;
    Retries(const Retries&) = delete;
    Retries& operator=(const Retries&) = delete;
    ~Retries();

    /// A download of `what`, as the player knows it ("the game’s settings"), that `attempt` starts, started
    /// now; the number returned tells of it.
    int start(std::string what, Attempt attempt);
    /// Its try failed for `reason`, as a person would say it: it is tried again after a pause, unless the
    /// server refused it with a `status` that waiting does not mend.
    void failed(int id, const std::string& reason, int status);
    /// It goes on, or is done.
    void going(int id);
    /// Nothing more is tried, and the page says `what`.
    void broken(const std::string& what);

    void online();
    void setVisible(bool visible);

private:
    struct Download {
        std::string what;
        Attempt attempt;
        int tries = 0;
        double due = -1;  ///< When to try again, on the page's clock; -1 while it goes on.
        std::string reason;
    };

    /// Tries again those that are due, and sets a timer for the next.
    void wake();
    void tell() const;

    std::map<int, Download> downloads_;
    int next_ = 1;
    long timer_ = 0;
    bool visible_ = true;
    bool broken_ = false;
};

}  // namespace platform::web
