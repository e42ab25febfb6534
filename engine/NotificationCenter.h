#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Name-only notifications. Observers may add or remove observers (themselves included) while a
// notification is posted; a removed observer is not called again, an added one from the next post on.
class NotificationCenter {
public:
    static NotificationCenter* getInstance();

    NotificationCenter() = default;
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    // The observer is only an identity, never called or owned; adding the same observer and name twice
    // keeps the first registration.
    void addObserver(const void* observer, const std::string& name, std::function<void()> callback);
    void removeObserver(const void* observer, const std::string& name);
    void removeAllObservers(const void* observer);
    // Calls the observers of the name in the order they were added.
    void postNotification(const std::string& name);

private:
    struct Observation {
        const void* observer;
        std::string name;
        std::function<void()> callback;
        bool removed = false;
    };
    // Removes the observations the predicate selects, marking them so a running post skips them.
    void removeWhere(const std::function<bool(const Observation&)>& selects);

    std::vector<std::shared_ptr<Observation>> observations_;
};

} // namespace engine
