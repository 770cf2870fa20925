/*
 * Ties the event table to the running game. The static calls reach one shared table through
 * Table(), which also sees to it that a helper node exists to clean the table up when it is
 * disabled. Director sits on top as a listener that turns nested pauses into one pause and one
 * resume.
 */
#include "framework/bus/messenger.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/scene/ref.h"
#include "engine/scene/world.h"

namespace framework {

namespace {

// Must not return: after reporting a mismatch, Add and Remove go on to cast the list to the
// caller's type.
[[noreturn]] void ListenerError(const std::string& message) { throw Messenger::ListenerException(message); }
[[noreturn]] void BroadcastError(const std::string&, const std::string& message) {
    throw Messenger::BroadcastException(message);
}

struct Bus {
    EventTable table{{ListenerError, ListenerError, BroadcastError}};
    std::vector<std::string> permanentMessages;
    eng::Ref<MessengerHelper> messengerHelper;
};

Bus& TheBus() {
    static Bus bus;
    return bus;
}

}  // namespace

EventTable& Messenger::Table() {
    Bus& bus = TheBus();
    // Without a current world the table still works, and the helper is made by a later call.
    if (!bus.messengerHelper && eng::World::HasCurrent()) {
        eng::Node* node = eng::Node::Create("MessengerHelper");
        bus.messengerHelper = node->Add<MessengerHelper>();
    }
    return bus.table;
}

// Goes to the bus directly, since Table() could create a new helper while the old one is being
// disabled.
void Messenger::Cleanup() { TheBus().table.Clear(TheBus().permanentMessages); }

void Messenger::MarkAsPermanent(const std::string& name) { TheBus().permanentMessages.push_back(name); }

bool Messenger::HasEventListener(const std::string& name) { return Table().Has(name); }

void Messenger::PrintEventTable() {
    eng::LogInfo("\t\t\t=== MESSENGER PrintEventTable ===");
    for (auto& line : Table().Describe()) eng::LogInfo("\t\t\t{}", line);
    eng::LogInfo("\n");
}

void MessengerHelper::OnWake() { world().KeepAcrossLoads(node()); }

void MessengerHelper::OnDisabled() { Messenger::Cleanup(); }

EventTable::Errors MessengerBehaviour::PlainErrors() {
    // A failed dispatch carries only the event name as its text.
    return {[](const std::string& m) { throw std::runtime_error(m); },
            [](const std::string& m) { throw std::runtime_error(m); },
            [](const std::string& name, const std::string&) { throw std::runtime_error(name); }};
}

const std::string Director::EVENT_PAUSE = "DIRECTOR_ON_PAUSE_EVENT";
const std::string Director::EVENT_RESUME = "DIRECTOR_ON_RESUME_EVENT";

void Director::OnEnabled() {
    Messenger::AddListener(EVENT_PAUSE, Listener<>(this, &Director::_OnPause));
    Messenger::AddListener(EVENT_RESUME, Listener<>(this, &Director::_OnResume));
}

void Director::OnDisabled() {
    Messenger::RemoveListener(EVENT_PAUSE, Listener<>(this, &Director::_OnPause));
    Messenger::RemoveListener(EVENT_RESUME, Listener<>(this, &Director::_OnResume));
}

void Director::_OnPause() {
    // Both tests use the count before the change: two pauses and two resumes take it 0, 1, 2, 1,
    // 0, and only the first and last steps reach the subclass.
    if (_pauseCount++ == 0) OnDirectorPause();
}

void Director::_OnResume() {
    if (_pauseCount-- == 1) OnDirectorResume();
}

GameManager& GameManager::Instance() {
    static GameManager m_Instance;
    return m_Instance;
}

}  // namespace framework
