// MyFB's friend-list refresh: two graph queries on the main thread, and for each reply a short
// worker thread that merges it with the previous file and writes the file, so that a long list
// never stalls a frame.

#include <atomic>
#include <thread>

#include "engine/core/datetime.h"
#include "engine/core/log.h"
#include "engine/online/social_graph.h"
#include "engine/storage/preferences.h"
#include "game/foundation/debug_helper.h"
#include "game/lobby/fb_friends_data.h"
#include "game/services/my_fb.h"

namespace services {

namespace {

constexpr const char* kFriendsQuery = "me?fields=friends.fields(id,name)";
constexpr const char* kInvitableFriendsQuery =
    "me?fields=invitable_friends.limit(50000).fields(id,name,picture.fields(url))";
constexpr const char* kSyncTimeKey = "fbFriendSyncTime";

/// How a worker ended.
enum class FileOutcome { Written, Unchanged, Failed };

/// The device's friend-file workers. Each runs its work once on a thread of its own; the step that
/// follows runs on the device's thread at the first frame after the work ends, so nothing of the
/// scene is touched off the main thread. The device joins every worker before it goes.
class FriendFileWorkers : public engine::Service {
public:
    static FriendFileWorkers& Of(engine::Device& device) {
        if (auto* found = device.Find<FriendFileWorkers>()) return *found;
        return device.Add<FriendFileWorkers>();
    }
    ~FriendFileWorkers() override {
        for (Worker& w : workers_) w.thread.join();
    }
    void Start(std::function<FileOutcome()> work, std::function<void(FileOutcome)> then) {
        auto state = std::make_shared<State>();
        std::thread thread([work = std::move(work), state] {
            state->outcome = work();
            state->done = true;
        });
        workers_.push_back({std::move(thread), state, std::move(then)});
    }
    void OnFrameStart() override {
        for (std::size_t i = 0; i < workers_.size();) {
            if (!workers_[i].state->done) {
                ++i;
                continue;
            }
            Worker finished = std::move(workers_[i]);
            workers_.erase(workers_.begin() + static_cast<std::ptrdiff_t>(i));
            finished.thread.join();
            if (finished.then) finished.then(finished.state->outcome);
        }
    }

private:
    struct State {
        std::atomic<bool> done = false;
        FileOutcome outcome = FileOutcome::Unchanged;
    };
    struct Worker {
        std::thread thread;
        std::shared_ptr<State> state;
        std::function<void(FileOutcome)> then;
    };
    std::vector<Worker> workers_;
};

// A previous file that cannot be read gives no priorities and is replaced, so that one damaged
// file does not stop every later refresh.
template <class Data>
std::vector<lobby::Friend> PreviousFriends(const std::filesystem::path& file, bool existed) {
    if (!existed) return {};
    auto previous = Data::Load(file);
    return previous ? std::move(previous->Friends) : std::vector<lobby::Friend>{};
}

// Worker F: the friends who play.
FileOutcome WriteFriendsFile(const lobby::FBFriendRequestParser::FriendRequestParser& reply,
                             const std::filesystem::path& file, bool existed) {
    if (!reply.friends || reply.friends->data.empty()) return FileOutcome::Unchanged;
    try {
        lobby::FBFriendsData data;
        for (const auto& entry : reply.friends->data) data.Friends.push_back({.FName = entry.name, .FId = entry.id});
        const auto previous = PreviousFriends<lobby::FBFriendsData>(file, existed);
        lobby::TakeOverPriorities(data.Friends, &previous);
        data.Save(file);
        return FileOutcome::Written;
    } catch (const std::exception& e) {
        foundation::DebugHelper::Log(std::string("Friends not saved: ") + e.what());
        return FileOutcome::Failed;
    }
}

// Worker I: the friends to invite.
FileOutcome WriteInvitableFriendsFile(const lobby::FBInvitableFriendParser::InvitableFriendRequestParser& reply,
                                      const std::filesystem::path& file, bool existed) {
    if (!reply.invitable_friends || reply.invitable_friends->data.empty()) return FileOutcome::Unchanged;
    try {
        lobby::FBInvitableFriendsData data;
        for (const auto& entry : reply.invitable_friends->data) {
            lobby::Friend f{.FName = entry.name, .FId = entry.id};
            if (entry.picture && entry.picture->data) f.FPicURL = entry.picture->data->url;
            data.Friends.push_back(std::move(f));
        }
        const auto previous = PreviousFriends<lobby::FBInvitableFriendsData>(file, existed);
        lobby::TakeOverPriorities(data.Friends, &previous);
        data.Save(file);
        return FileOutcome::Written;
    } catch (const std::exception&) {
        return FileOutcome::Failed;  // the refresh ends all the same
    }
}

void GetFriendsCallback(const engine::Ref<MyFB>& self, const engine::GraphResult& result) {
    MyFB* me = self.Get();
    if (!me) return;
    if (!result.error.empty()) {
        me->gettingFriendsInfo = false;
        return;
    }
    auto reply = lobby::FBFriendRequestParser::FriendRequestParser::Parse(result.resultDictionary);
    FriendFileWorkers::Of(engine::Device::Current())
        .Start([reply = std::move(reply), file = lobby::FBFriendsData::FilePath(),
                existed = lobby::FBFriendsData::IsFileExists()] { return WriteFriendsFile(reply, file, existed); },
               [self](FileOutcome outcome) {
                   MyFB* me = self.Get();
                   if (!me) return;
                   if (outcome == FileOutcome::Written) me->SaveFBFriendSyncTime();
                   if (outcome == FileOutcome::Failed) me->gettingFriendsInfo = false;
               });
    if (MyFB::HavePermission("user_friends")) {
        me->GetInvitableFriends();
    } else {
        me->gettingFriendsInfo = false;
    }
}

void GetInvitableFriendsCallback(const engine::Ref<MyFB>& self, const engine::GraphResult& result) {
    MyFB* me = self.Get();
    if (!me) return;
    if (!result.error.empty()) {
        me->gettingFriendsInfo = false;
        engine::Log::Error("Invitable Friends Error : {}", result.error);
        return;
    }
    if (!result.resultDictionary.Find("invitable_friends")) {
        me->gettingFriendsInfo = false;
        return;
    }
    auto reply = lobby::FBInvitableFriendParser::InvitableFriendRequestParser::Parse(result.resultDictionary);
    // The end of worker I ends the refresh.
    FriendFileWorkers::Of(engine::Device::Current())
        .Start(
            [reply = std::move(reply), file = lobby::FBInvitableFriendsData::FilePath(),
             existed = lobby::FBInvitableFriendsData::isFileExists()] {
                return WriteInvitableFriendsFile(reply, file, existed);
            },
            [self](FileOutcome) {
                if (MyFB* me = self.Get()) me->gettingFriendsInfo = false;
            });
}

}  // namespace

void MyFB::GetFriends() {
    if (gettingFriendsInfo) return;
    engine::Ref<MyFB> self(this);
    engine::SocialGraph::Of(engine::Device::Current())
        .Request(kFriendsQuery, engine::GraphMethod::Get,
                 [self](const engine::GraphResult& result) { GetFriendsCallback(self, result); });
    gettingFriendsInfo = true;
}

void MyFB::GetInvitableFriends() {
    engine::Ref<MyFB> self(this);
    engine::SocialGraph::Of(engine::Device::Current())
        .Request(kInvitableFriendsQuery, engine::GraphMethod::Get,
                 [self](const engine::GraphResult& result) { GetInvitableFriendsCallback(self, result); });
}

void MyFB::SaveFBFriendSyncTime() {
    engine::Device& device = engine::Device::Current();
    const engine::TimeSpan offset(device.Time().UtcOffsetTicks());
    device.Prefs().SetString(kSyncTimeKey, std::to_string(engine::DateTime::Now().ToBinary(offset)));
}

}  // namespace services
