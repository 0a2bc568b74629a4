/*
 * Sends graph queries and app requests through ServicesClient and turns the answers into results
 * for the game. Request checks a query, moves any token out of it and sends it. AppRequest posts
 * at once when it has recipients; otherwise it loads the friends through Request and gives the
 * installed picker a PickerSession, whose answer either sends the request or cancels it. Callbacks
 * that use the graph test a weak_ptr to impl_->alive first. Refusals found before sending are
 * posted to the device, so done does not run inside the call.
 */
#include "engine/online/social_graph.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/kit/texture_kit.h"
#include "engine/net/wire/services_api.h"
#include "engine/online/services_client.h"

namespace engine {

namespace {

constexpr const char* kFriendsQuery = "me?fields=friends.fields(id,name)";
constexpr std::string_view kPngSignature = "\x89PNG";
constexpr std::string_view kAccessToken = "access_token=";

// What a query may hold: the graph's paths, field lists and parameters, and nothing that could
// climb out of the graph's routes or smuggle a second request.
bool PlainQuery(std::string_view query) {
    // The characters allowed below include the dot, so ".." needs its own test. The percent sign
    // is not among them, so an encoded form does not pass either.
    if (query.empty() || query.size() > 2048 || query.find("..") != std::string_view::npos) return false;
    // The parameter is unsigned char because isalnum is undefined for the negative values that a
    // plain char can have.
    return std::all_of(query.begin(), query.end(), [](unsigned char c) {
        return std::isalnum(c) || std::string_view("._~-,()=&?/").find(static_cast<char>(c)) != std::string_view::npos;
    });
}

// Prefers the client's own error text; otherwise it builds one such as "HTTP 404: no such user",
// with at most 200 characters of the body.
std::string ErrorOf(const HttpResponse& r) {
    if (!r.error.empty()) return r.error;
    return "HTTP " + std::to_string(r.status) + (r.body.empty() ? "" : ": " + r.body.substr(0, 200));
}

GraphResult ResultOf(const HttpResponse& r) {
    GraphResult result;
    if (!r.Ok()) {
        result.error = ErrorOf(r);
        return result;
    }
    // The kind of answer is told by its first bytes, not by the query, so one Request serves both
    // pictures and JSON.
    if (r.body.starts_with(kPngSignature)) {
        result.texture = kit::DecodePng(r.body);
        if (!result.texture) result.error = "The picture cannot be read";
        return result;
    }
    try {
        // Parsing comes first: when it throws, rawResult stays empty and only the error is set.
        result.resultDictionary = Json::Parse(r.body);
        result.rawResult = r.body;
    } catch (const JsonError& e) {
        result.error = std::string("The answer is not JSON: ") + e.what();
    }
    return result;
}

}  // namespace

// Holds the two possible endings of a picker, send and cancel. Whichever is used first clears
// both, so later calls to Pick or Cancel do nothing.
class PickerSession : public FriendPicker {
public:
    using Send = std::function<void(const std::vector<std::string>&)>;
    PickerSession(std::vector<Friend> friends, Send send, std::function<void()> cancel)
        : friends_(std::move(friends)), send_(std::move(send)), cancel_(std::move(cancel)) {}

    const std::vector<Friend>& Friends() const override { return friends_; }
    void Pick(const std::vector<std::string>& ids) override {
        if (ids.empty()) return Cancel();
        // The callback is moved out of the member before it runs, so a call back into this session
        // from within it finds nothing left to run.
        if (auto send = std::exchange(send_, nullptr)) {
            cancel_ = nullptr;
            send(ids);
        }
    }
    void Cancel() override {
        if (auto cancel = std::exchange(cancel_, nullptr)) {
            send_ = nullptr;
            cancel();
        }
    }

private:
    std::vector<Friend> friends_;
    Send send_;
    std::function<void()> cancel_;
};

struct SocialGraph::Impl {
    std::function<void(std::shared_ptr<FriendPicker>)> picker;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

SocialGraph::SocialGraph(Device& device) : device_(device), impl_(std::make_unique<Impl>()) {}

SocialGraph::~SocialGraph() { *impl_->alive = false; }

SocialGraph& SocialGraph::Of(Device& device) {
    if (SocialGraph* found = device.Find<SocialGraph>()) return *found;
    return device.Add<SocialGraph>(device);
}

void SocialGraph::Request(const std::string& query, GraphMethod method, std::function<void(const GraphResult&)> done) {
    // Copies done, because the successful path below moves the original into its own callback.
    auto fail = [this, done](std::string why) {
        device_.Post([done, why = std::move(why)] {
            if (done) done({.error = why});
        });
    };
    auto& services = ServicesClient::Of(device_);
    if (!services.SignedIn()) return fail("Not logged in");
    std::string_view text(query);
    while (text.starts_with('/')) text.remove_prefix(1);
    if (!PlainQuery(text)) return fail("Not a graph query");

    // The token that the social network's form puts in the address travels as the sign-in header
    // instead, never in an address; it must be the signed-in user's own.
    const std::size_t mark = text.find('?');
    // Without a question mark find gives npos, and substr then takes the whole text as the path.
    std::string path(text.substr(0, mark)), parameters;
    if (mark != std::string_view::npos) {
        std::string_view rest = text.substr(mark + 1);
        // Rebuilds the parameters without the token: "me?access_token=T&fields=id" leaves the path
        // "me" and the parameters "fields=id". Empty parts vanish too, so "a=1&&b=2" becomes
        // "a=1&b=2".
        while (!rest.empty()) {
            const std::size_t amp = rest.find('&');
            const std::string_view part = rest.substr(0, amp);
            if (part.starts_with(kAccessToken)) {
                // An empty token names nobody: the sign-in header speaks alone.
                const std::string_view token = part.substr(kAccessToken.size());
                // Session() cannot be null here: SignedIn was tested above and nothing since then
                // changes the session.
                if (!token.empty() && token != services.Session()->token) return fail("Not the user's token");
            } else if (!part.empty()) {
                parameters += (parameters.empty() ? "" : "&") + std::string(part);
            }
            // The last part has to end the loop explicitly, since npos + 1 would wrap to 0 and
            // read the same text again for ever.
            rest = amp == std::string_view::npos ? std::string_view() : rest.substr(amp + 1);
        }
    }
    HttpRequest request{.method = method == GraphMethod::Delete ? "DELETE" : "GET",
                        .url = services_api::kGraph + path + (parameters.empty() ? "" : "?" + parameters)};
    services.Send(std::move(request), [done = std::move(done)](const HttpResponse& r) {
        if (done) done(ResultOf(r));
    });
}

void SocialGraph::SetFriendPicker(std::function<void(std::shared_ptr<FriendPicker>)> show) {
    impl_->picker = std::move(show);
}

void SocialGraph::AppRequest(const AppRequestOptions& options, std::function<void(const AppRequestResult&)> done) {
    auto& services = ServicesClient::Of(device_);
    if (!services.SignedIn()) {
        device_.Post([done] {
            if (done) done({.error = "Not logged in"});
        });
        return;
    }
    std::weak_ptr<bool> alive = impl_->alive;
    // Holds copies of the options and of done, because with a picker it runs long after AppRequest
    // has returned.
    auto send = [this, alive, options, done](const std::vector<std::string>& to) {
        if (alive.expired()) return;
        HttpRequest request{.method = "POST", .url = services_api::kGraphAppRequests};
        request.headers.emplace_back("Content-Type", "application/json");
        request.body =
            nlohmann::json{{"message", options.message}, {"to", to}, {"data", options.data}, {"title", options.title}}
                .dump();
        ServicesClient::Of(device_).Send(std::move(request), [done](const HttpResponse& r) {
            AppRequestResult result;
            if (!r.Ok()) {
                result.error = ErrorOf(r);
            } else {
                const auto reply = nlohmann::json::parse(r.body, nullptr, false);
                // The order matters: reading a missing key of a const json object with [] is
                // undefined, so contains must come before each access.
                if (!reply.is_object() || !reply.contains("request") || !reply["request"].is_string() ||
                    !reply.contains("to") || !reply["to"].is_array()) {
                    result.error = "The answer is not a request";
                } else {
                    result.request = reply["request"].get<std::string>();
                    for (const auto& id : reply["to"]) {
                        // Ids that are not texts are skipped: ["12", 7, "34"] gives "12,34".
                        if (!id.is_string()) continue;
                        result.to += (result.to.empty() ? "" : ",") + id.get<std::string>();
                    }
                }
            }
            if (done) done(result);
        });
    };
    if (!options.to.empty()) return send(options.to);
    // Tested before the friends are asked for, so that no request is spent on a dialog that nobody
    // can show.
    if (!impl_->picker) {
        device_.Post([done] {
            if (done) done({.cancelled = true});
        });
        return;
    }
    Request(kFriendsQuery, GraphMethod::Get, [this, alive, send, done](const GraphResult& r) {
        if (alive.expired()) return;
        if (!r.error.empty()) {
            if (done) done({.error = r.error});
            return;
        }
        std::vector<FriendPicker::Friend> friends;
        const Json* list = r.resultDictionary.Find("friends");
        const Json* data = list ? list->Find("data") : nullptr;
        // An answer without a friends list is not an error; the picker then opens with no one to
        // pick.
        if (data && data->IsArray()) {
            for (const Json& entry : data->Items()) {
                const Json* id = entry.Find("id");
                const Json* name = entry.Find("name");
                // An entry without an id is left out because Pick could not name it. A missing
                // name only shows as empty.
                if (id && id->IsString())
                    friends.push_back({id->AsString(), name && name->IsString() ? name->AsString() : ""});
            }
        }
        auto session = std::make_shared<PickerSession>(std::move(friends), send, [done] {
            if (done) done({.cancelled = true});
        });
        // Tested again because the picker may have been removed while the friends were loading.
        // Cancelling the session still brings done its answer.
        if (impl_->picker) {
            impl_->picker(session);
        } else {
            session->Cancel();
        }
    });
}

void SocialGraph::DownloadPicture(const std::string& url,
                                  std::function<void(std::shared_ptr<Texture>, const std::string&)> done) {
    auto finish = [done](const HttpResponse& r) {
        if (!done) return;
        if (!r.Ok()) return done(nullptr, ErrorOf(r));
        auto texture = kit::DecodePng(r.body);
        done(texture, texture ? "" : "The picture cannot be read");
    };
    auto& services = ServicesClient::Of(device_);
    const std::string& base = services.Address();
    if (!base.empty() && url.size() > base.size() && url.starts_with(base) && url[base.size()] == '/') {
        // Send puts the base address in front again, so only the path is passed.
        services.Send({.url = url.substr(base.size())}, std::move(finish));
    } else {
        // Pictures from elsewhere go straight to the HTTP client, without the sign-in header or
        // the services' certificate file.
        HttpClient::Of(device_).Send({.url = url}, std::move(finish));
    }
}

}  // namespace engine
