#pragma once
// The game's web backend, as far as user records, the online-status handshake and push tokens
// go (clans are a part of their own). Requests are URL-encoded forms whose first fields sign
// them with the backend key shared with the game; since every copy of the game holds that key,
// each request must also carry the sign-in token of the user it names, and may touch that user's
// own record only. Replies are exact texts; a refusal is "fail".

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>

#include "server/services/api.h"

namespace server::services {

/// A form's fields; a field given twice makes the form malformed.
using Form = std::map<std::string, std::string, std::less<>>;

/// The fields of a URL-encoded body; none when it is malformed.
std::optional<Form> ParseForm(const std::string& body);

/// Lower-case hex MD5 of uid + rnd + key: the backend's request signature.
std::string BackendSignature(std::string_view uid, std::string_view rnd, std::string_view key);

/// The caller of a signed form: "ah", "uu" and "rnd" agree with the backend key, and the bearer
/// token signs in user "uu". Refuses with "fail" (400 malformed, 401 no sign-in, 403 otherwise)
/// and gives none when they do not.
std::optional<Caller> SignedForm(const Api& api, const httplib::Request& req, const Form& form, httplib::Response& res);

/// The value of a form's field; empty when the form lacks it.
std::string Field(const Form& form, std::string_view key);
/// Ends a form request with `status` and the reply "fail".
void Fail(httplib::Response& res, int status);
/// The longest name that the records keep, in bytes.
inline constexpr std::size_t kMaxNameBytes = 64;
/// A text as the records keep it: 1 to `limit` bytes, no control characters.
bool PlainText(std::string_view text, std::size_t limit = kMaxNameBytes);
/// 1 to 10 digits as a number; none otherwise.
std::optional<std::int64_t> Integer(std::string_view text);

/// What one form route does once the form is parsed and its caller checked.
using Handler = std::function<void(Api& api, const Caller& caller, const Form& form, httplib::Response& res)>;

/// One form route and the checks made before its handler runs.
struct Route {
    const char* path;
    /// The form's "uid" must be the caller's own id.
    bool ownUid;
    /// Answers signed-out callers too (with an empty caller).
    bool open;
    Handler handler;
};

/// Mounts each route as a POST: a malformed form is refused with 400, and a route that is not
/// open runs only for the caller of a signed form (whose own "uid" it must name when `ownUid`).
void MountForms(Api& api, std::span<const Route> table);

/// The user-record, status and token routes of services_api.h's web backend section.
void MountBackend(Api& api);

}  // namespace server::services
