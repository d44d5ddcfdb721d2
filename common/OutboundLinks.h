// Every outside address the game can open, in one place (the README lists them). The parental
// area's buttons, its rich-text links and the rating prompt's fallback all read them from here.
// The maker's own addresses use the reserved .example domain and the social handles are
// placeholders until the studio's real ones are filled in before a release.
// Rich-text links may name one of these by its short name instead of writing the address, so
// the texts table never carries an address of its own.
#pragma once

#include <string>
#include <string_view>

namespace casita::OutboundLinks {

// The store's app-details page; the app's package identifier is appended.
inline constexpr const char* kStoreAppDetails = "https://play.google.com/store/apps/details?id=";
// The maker's list of apps in the store.
inline constexpr const char* kMoreApps = "https://play.google.com/store/apps/developer?id=Lumora";
inline constexpr const char* kTwitter = "https://twitter.com/lumora_games";
inline constexpr const char* kFacebook = "https://www.facebook.com/lumora_games";
inline constexpr const char* kInstagram = "https://www.instagram.com/lumora_games";
inline constexpr const char* kWebSite = "https://www.lumora.example";
inline constexpr const char* kPrivacyPolicy = "https://www.lumora.example/privacy";

// The address a rich-text link's id stands for: "store" (the app's own store page), "more",
// "twitter", "facebook", "instagram", "web" or "privacy"; any other id is taken as the address.
std::string ForLinkId(std::string_view id);

}  // namespace casita::OutboundLinks
