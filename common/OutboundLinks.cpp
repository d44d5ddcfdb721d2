// Short names of the outbound addresses, for links written in the texts table.
#include "common/OutboundLinks.h"

#include "platform/services/DeviceInfo.h"

namespace casita::OutboundLinks {

std::string ForLinkId(std::string_view id) {
  if (id == "store") return kStoreAppDetails + DeviceInfo::PackageIdentifier();
  if (id == "more") return kMoreApps;
  if (id == "twitter") return kTwitter;
  if (id == "facebook") return kFacebook;
  if (id == "instagram") return kInstagram;
  if (id == "web") return kWebSite;
  if (id == "privacy") return kPrivacyPolicy;
  return std::string(id);
}

}  // namespace casita::OutboundLinks
