#pragma once
// The event bus: components that do not know each other talk by event name. One table for the
// whole game, made at first use together with the kept object "MessengerHelper", and emptied
// at every scene change, so listeners live while their components are enabled.
//
//   Messenger::AddListener("EVENT_SKIP_TEXT", Listener<>(this, &AudioHelper::OnSkipText));
//   Messenger::DispatchEvent("EVENT_SHOW_TIMELINE_TEXT", std::string("Hello"), 2.5f);
//
// A listener of another signature than those already under its name is an error
// (ListenerException), and so is a dispatch with other argument types (BroadcastException).
// Dispatching or removing under a name without listeners does nothing.
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/type.h"
#include "framework/bus/event_table.h"

namespace framework {

class Messenger {
public:
    class ListenerException : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };
    class BroadcastException : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    template <class... A>
    static void AddListener(const std::string& name, Listener<A...> listener) {
        Table().Add(name, std::move(listener));
    }
    template <class... A>
    static void RemoveListener(const std::string& name, const Listener<A...>& listener) {
        Table().Remove(name, listener);
    }
    // The argument types are the listeners' own: pass std::string, float, bool, int or vec3.
    template <class... A>
    static void DispatchEvent(const std::string& name, const A&... args) {
        Table().Dispatch(name, args...);
    }
    // Forgets every event whose name was not marked permanent.
    static void Cleanup();
    static void MarkAsPermanent(const std::string& name);
    static bool HasEventListener(const std::string& name);
    static void PrintEventTable();

private:
    // The table, after making the helper object when there is none in the running world.
    static EventTable& Table();
};

// The bus's kept object: it empties the bus when it is disabled (when the game ends).
class MessengerHelper final : public eng::Component {
public:
    static void Describe(eng::Type<MessengerHelper>&) {}
    void OnWake() override;
    void OnDisabled() override;
};

// A bus of one object's own, with the same rules; nothing in the game uses one yet.
class MessengerBehaviour final : public eng::Component {
public:
    static void Describe(eng::Type<MessengerBehaviour>&) {}

    template <class... A>
    void AddListener(const std::string& name, Listener<A...> listener) {
        eventTable.Add(name, std::move(listener));
    }
    template <class... A>
    void RemoveListener(const std::string& name, const Listener<A...>& listener) {
        eventTable.Remove(name, listener);
    }
    template <class... A>
    void DispatchEvent(const std::string& name, const A&... args) {
        eventTable.Dispatch(name, args...);
    }
    bool HasEventListener(const std::string& name) const { return eventTable.Has(name); }
    void RemoveAllListeners() { eventTable.Clear(); }

    EventTable eventTable{PlainErrors()};

private:
    static EventTable::Errors PlainErrors();
};

// Counts the pause and resume events of popups and dialogs; a subclass hears the first pause
// and the last resume.
class Director : public eng::Component {
public:
    static const std::string EVENT_PAUSE;
    static const std::string EVENT_RESUME;

    void OnEnabled() override;
    void OnDisabled() override;
    // Straight to the subclass, without counting.
    void OnPause() { OnDirectorPause(); }
    void OnResume() { OnDirectorResume(); }

protected:
    virtual void OnDirectorPause() = 0;
    virtual void OnDirectorResume() = 0;
    int pauseCount() const { return _pauseCount; }

private:
    void _OnPause();
    void _OnResume();
    int _pauseCount = 0;
};

// Names of events that have no other holder.
class GameManager {
public:
    static GameManager& Instance();
    const std::string EVENT_POPUP = "event_popup";
    const std::string EVENT_UIEVENT_SET_PROGRESS = "EVENT_UIEVENT_SET_PROGRESS";
};

}  // namespace framework
