/*
 * Runs LAN discovery in one of two roles, advertising a game or listening for others, and acts on
 * the hosts it hears. Calls on a MyNetworkDiscovery act on the one the lobby manager holds, so the
 * role flags live there. A start first stops the current role, then waits, initialises and sets
 * the new flag. Received broadcasts go out as an event to the join panel, whose broadcastResults a
 * HostData row consults before it joins. A row's watchdog takes it out of the list once its host
 * falls silent.
 */
#include "game/net/network_discovery.h"

#include <vector>

#include "engine/ui/text.h"
#include "game/frontend/main_menu_manager.h"
#include "game/lobby/ui_manager.h"
#include "game/net/lobby_manager.h"

namespace net {

namespace {

constexpr float kStartWait = 0.5f;       ///< seconds before and after the discovery is initialised
constexpr int kDiscoveryPollFrames = 2;  ///< frames between two looks at a closing discovery
constexpr float kDefaultRefreshRate = 1.5f;

lobby::LANJoinGamePanel* JoinPanel() {
    lobby::UIManager* ui = lobby::UIManager::Instance.Get().Get();
    return ui ? ui->lan_JoinGamePanel.Get() : nullptr;
}

}  // namespace

// ---- MyNetworkDiscovery ----

MyNetworkDiscovery& MyNetworkDiscovery::Held() {
    // Without a lobby manager, or with one that holds no discovery, the call falls back to this
    // object.
    LobbyManager* lobby = LobbyManager::s_Singleton.Get().Get();
    MyNetworkDiscovery* held = lobby ? lobby->discovery.Get() : nullptr;
    return held ? *held : *this;
}

void MyNetworkDiscovery::Start() { Held().Initialize(); }

void MyNetworkDiscovery::StartBroadcasting() {
    // The flag is set when the delayed action runs, not here. A second call during the wait
    // therefore passes this test, kills the waiting start and begins the wait anew.
    if (Held().isAsServer) return;
    StopBroadcastOrReceiving();
    engine::Ref<MyNetworkDiscovery> self(*this);
    _pendingStart = engine::Timing::Run(CallMethodAfterSomeTime(self, [self] {
                        // The object may be destroyed during the wait, so the lambda goes through
                        // the Ref and looks up the held discovery again when it runs.
                        if (!self) return;
                        MyNetworkDiscovery& held = self->Held();
                        held.isAsServer = true;
                        held.isAsClient = false;
                        held.StartAsServer();
                    })).CancelWith(Object());
}

void MyNetworkDiscovery::StartReceivingBroadcast() {
    if (Held().isAsClient) return;
    StopBroadcastOrReceiving();
    engine::Ref<MyNetworkDiscovery> self(*this);
    _pendingStart = engine::Timing::Run(CallMethodAfterSomeTime(self, [self] {
                        if (!self) return;
                        MyNetworkDiscovery& held = self->Held();
                        held.isAsClient = true;
                        held.isAsServer = false;
                        held.StartAsClient();
                    })).CancelWith(Object());
}

void MyNetworkDiscovery::StopBroadcastOrReceiving() {
    // A start still waiting would bring the role back after the player has left it.
    _pendingStart.Kill();
    MyNetworkDiscovery& held = Held();
    // A start waits on the object it was called on, which need not be the held one, so both are
    // cancelled.
    if (&held != this) held._pendingStart.Kill();
    if (held.running() || held.isAsServer || held.isAsClient) {
        held.StopBroadcast();
        held.isAsServer = false;
        held.isAsClient = false;
    }
}

bool MyNetworkDiscovery::InitializeNetworkDiscovery() { return Held().Initialize(); }

void MyNetworkDiscovery::OnServerDetected(const std::string& fromAddress, const std::string& data) {
    if (!onServerDetected.Empty()) onServerDetected(fromAddress, data);
}

void MyNetworkDiscovery::OnReceivedBroadcast(const std::string& fromAddress, const std::string& data) {
    // "::ffff:a.b.c.d": the fourth field at ":" is the host's IPv4 address.
    std::vector<std::string> fields(1);
    for (char c : fromAddress) {
        if (c == ':')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    if (fields.size() < 4) return;
    OnServerDetected(fields[3], data);
}

engine::Sequence MyNetworkDiscovery::CallMethodAfterSomeTime(engine::Ref<MyNetworkDiscovery> self,
                                                             std::function<void()> action) {
    co_await engine::Seconds(kStartWait);
    // A discovery that was just stopped may still hold its socket.
    while (engine::lan::LanDiscovery::IsRunning(engine::Device::Current()))
        co_await engine::Frames(kDiscoveryPollFrames);
    if (!self) co_return;
    // Initialised again before the role starts, once no discovery on this device is running any
    // more.
    self->Held().Initialize();
    co_await engine::Seconds(kStartWait);
    if (!self) co_return;
    action();
}

// ---- HostData ----

void HostData::OnEnable() {
    _watchdog.Kill();
    _watchdog = engine::Timing::Run(CheckIfSignalGetting()).CancelWithDisable(Object());
}

void HostData::OnDisable() { _watchdog.Kill(); }

void HostData::OnJoinButtonClicked() {
    lobby::LANJoinGamePanel* panel = JoinPanel();
    if (!panel) return;
    auto found = panel->broadcastResults.find(ipAddress);
    // The row may show an old state, so the host's latest result decides: an unknown host or one
    // with no free place is not joined.
    if (found == panel->broadcastResults.end() || found->second.AvailablePlayerCount() <= 0) return;
    LobbyManager* lobbyManager = LobbyManager::s_Singleton.Get().Get();
    if (!lobbyManager) return;
    // The address has to be in place before the client start is requested.
    lobbyManager->networkAddress = ipAddress;
    lobbyManager->StartClientRequested();
    panel->EnablePlayerList();
    if (match::GameModeManager* modes = match::GameModeManager::Instance.Get().Get()) modes->SetGameMode(gameMode);
    if (frontend::MainMenuManager* menu = frontend::MainMenuManager::Instance.Get().Get()) {
        engine::Ref<LobbyManager> lobbyRef(*lobbyManager);
        menu->SetBackButtonPressEvent(
            [lobbyRef] {
                if (lobbyRef) lobbyRef->StopClientRequest();
            },
            false);
    }
}

void HostData::OnJoinedValueChanged(int value) {
    if (joinedText) joinedText->text = "Joined : " + std::to_string(value);
}

void HostData::OnAvailableValueChanged(int value) {
    if (availableText) availableText->text = "Available : " + std::to_string(value);
}

engine::Sequence HostData::CheckIfSignalGetting() {
    engine::Ref<HostData> self(*this);
    float period = kDefaultRefreshRate;
    if (lobby::UIManager* ui = lobby::UIManager::Instance.Get().Get(); ui && ui->lan_PlayerListPanel)
        period = ui->lan_PlayerListPanel->hostListRefreshRate;
    // Two periods pass before the first check, then one between checks. At the default of 1.5 s a
    // silent host's row goes after 3 s at the earliest.
    co_await engine::Seconds(period);
    co_await engine::Seconds(period);
    for (;;) {
        if (!self) co_return;
        if (!isSignalGetting) {
            // The copy stays valid even if the removal destroys this row and its string.
            const std::string address = ipAddress;
            if (lobby::LANJoinGamePanel* panel = JoinPanel())
                panel->RemoveFromHostList(address);
            else
                engine::Destroy(Object());
            co_return;
        }
        // Cleared at each check, so the row stays only if a new advertisement sets it again within
        // the next period.
        isSignalGetting = false;
        co_await engine::Seconds(period);
    }
}

// ---- NetworkDiscoveryEventRegister ----

void NetworkDiscoveryEventRegister::OnEnable() {
    MyNetworkDiscovery* discovery = GetComponent<MyNetworkDiscovery>();
    lobby::LANJoinGamePanel* panel = JoinPanel();
    if (discovery && panel) {
        // Removing first keeps a single subscription when the object is enabled again; otherwise
        // one host could be reported twice.
        discovery->onServerDetected.Remove(panel, &lobby::LANJoinGamePanel::OnServerDetected);
        discovery->onServerDetected.Add(panel, &lobby::LANJoinGamePanel::OnServerDetected);
    }
    _registered = true;
}

void NetworkDiscoveryEventRegister::OnDisable() {
    if (!_registered) return;
    MyNetworkDiscovery* discovery = GetComponent<MyNetworkDiscovery>();
    lobby::LANJoinGamePanel* panel = JoinPanel();
    if (discovery && panel) discovery->onServerDetected.Remove(panel, &lobby::LANJoinGamePanel::OnServerDetected);
}

}  // namespace net
