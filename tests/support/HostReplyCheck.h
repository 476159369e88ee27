#pragma once

#include <string>

class JsonValue;

// Whether a successful reply of sorvat-host keeps the protocol's promises to the request it answers, worked out
// from the request and the reply alone: the rules the reply names are the ones that apply to that source (the
// page's attribute, the database's text of the domain, the user's or the built-in default), the password meets them
// (SiteRuleBroken), its length lies within the field's minlength and maxlength, bits is a whole number within what
// the length can carry, and domain is null unless the rules are a site's. Returns an empty string when it does,
// otherwise the first promise broken.
std::string HostReplyBroken(const JsonValue& request, const JsonValue& reply);
