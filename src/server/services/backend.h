#pragma once
// The game's web backend, as far as user records, the online-status handshake and push tokens
// go (clans are a part of their own). Requests are URL-encoded forms whose first fields sign
// them with the backend key shared with the game; since every copy of the game holds that key,
// each request must also carry the sign-in token of the user it names, and may touch that user's
// own record only. Replies are exact texts; a refusal is "fail".

#include <map>
#include <optional>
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

/// The user-record, status and token routes of services_api.h's web backend section.
void MountBackend(Api& api);

}  // namespace server::services
