/*
 * Keeps an event's listeners in a shared list that is not altered once published. Subscribing,
 * unsubscribing and clearing build a new list and swap the pointer, so a raise in progress goes on
 * walking the list it took hold of. An id ties a Connection to its listener, and the base class
 * without template arguments lets a ScopedConnection drop that listener whatever the event's
 * argument types.
 */
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/StaticReset.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Id 0 means no connection. Listener ids start at 1, so unsubscribing a default Connection removes
// nothing.
struct Connection {
    std::uint64_t Id = 0;
    explicit operator bool() const { return Id != 0; }
};

class EventBase : public StaticReset {
public:
    virtual void Unsubscribe(Connection connection) = 0;

protected:
    static std::uint64_t NextConnectionId();
};

// Disconnects when it goes out of scope.
class ScopedConnection {
public:
    ScopedConnection() = default;
    // Holds a plain pointer, so the event must still exist when this disconnects or is destroyed.
    ScopedConnection(EventBase& event, Connection connection) : _event(&event), _connection(connection) {}
    ScopedConnection(ScopedConnection&& other) noexcept { *this = std::move(other); }
    ScopedConnection& operator=(ScopedConnection&& other) noexcept {
        if (this != &other) {
            // Drops the connection held so far; otherwise its listener would stay subscribed with
            // no handle left to remove it.
            Disconnect();
            // Emptying the source keeps its destructor from unsubscribing the listener that now
            // belongs here.
            _event = std::exchange(other._event, nullptr);
            _connection = std::exchange(other._connection, Connection{});
        }
        return *this;
    }
    ~ScopedConnection() { Disconnect(); }

    void Disconnect() {
        if (_event != nullptr && _connection) {
            _event->Unsubscribe(_connection);
        }
        // Cleared so that a second call, or the destructor after an explicit one, does nothing.
        _event = nullptr;
        _connection = {};
    }

private:
    EventBase* _event = nullptr;
    Connection _connection;
};

// Multicast notification. A raise walks a snapshot of the listeners in subscription order:
// listeners added during the raise wait for the next one, listeners removed during it are still
// called this time. Listeners tied to an owner stop hearing once the owner is destroyed.
template <class... Args>
class Event final : public EventBase {
public:
    using Handler = std::function<void(Args...)>;

    Connection Subscribe(Handler handler) { return Add(std::move(handler), Ref<RefTarget>{}, false); }
    Connection Subscribe(Handler handler, Ref<RefTarget> owner) { return Add(std::move(handler), owner, true); }
    [[nodiscard]] ScopedConnection SubscribeScoped(Handler handler) {
        return ScopedConnection(*this, Subscribe(std::move(handler)));
    }

    void Unsubscribe(Connection connection) override {
        auto next = std::make_shared<List>();
        next->reserve(_listeners->size());
        for (const Listener& listener : *_listeners) {
            if (listener.Id != connection.Id) {
                next->push_back(listener);
            }
        }
        _listeners = std::move(next);
    }

    bool HasListeners() const {
        for (const Listener& listener : *_listeners) {
            if (listener.Alive()) {
                return true;
            }
        }
        return false;
    }

    void Raise(Args... args) const {
        // Shares ownership of the list, which keeps it alive when a handler subscribes or
        // unsubscribes and so replaces _listeners.
        const std::shared_ptr<const List> snapshot = _listeners;
        for (const Listener& listener : *snapshot) {
            // Checked just before each call, so an owner destroyed by an earlier listener in this
            // same raise is already skipped.
            if (listener.Alive()) {
                // Passed on without moving, so that one listener does not leave emptied arguments
                // to the next.
                listener.Function(args...);
            }
        }
    }

    void Clear() { _listeners = std::make_shared<List>(); }
    void ResetStatic() override { Clear(); }

private:
    struct Listener {
        std::uint64_t Id;
        Handler Function;
        Ref<RefTarget> Owner;
        bool HasOwner;
        // The flag is needed because a listener without an owner also holds an empty handle, and
        // would otherwise count as dead.
        bool Alive() const { return !HasOwner || Owner.Get() != nullptr; }
    };
    using List = std::vector<Listener>;

    Connection Add(Handler handler, Ref<RefTarget> owner, bool hasOwner) {
        auto next = std::make_shared<List>();
        next->reserve(_listeners->size() + 1);
        for (const Listener& listener : *_listeners) {
            if (listener.Alive()) { // drop listeners whose owner is gone
                next->push_back(listener);
            }
        }
        const Connection connection{NextConnectionId()};
        next->push_back(Listener{connection.Id, std::move(handler), owner, hasOwner});
        _listeners = std::move(next);
        return connection;
    }

    std::shared_ptr<const List> _listeners = std::make_shared<List>();
};

} // namespace engine
