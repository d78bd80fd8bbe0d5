/*
 * Holds string constants for the product's web and mail addresses. Those named with Path start
 * with a slash and carry no host, so a base address must go in front before they can be opened;
 * the mail address has no mailto scheme.
 */
#pragma once

// The product's own addresses, in one place.
namespace ProductLinks {
inline constexpr const char *website = "https://tidalbyte.app";
inline constexpr const char *documentationPath = "/docs";
inline constexpr const char *changelogPath = "/changelog";
inline constexpr const char *community = "https://t.me/tidalbyte";
inline constexpr const char *supportEmail = "support@tidalbyte.app";
inline constexpr const char *xAccount = "https://x.com/tidalbyte";
inline constexpr const char *github = "https://github.com/tidalbyte/tidalbyte";
inline constexpr const char *raycast = "https://www.raycast.com";
inline constexpr const char *ghostscriptGuidePath = "/docs/guides/getting-started/install-ghostscript";
inline constexpr const char *codecArticlePath = "/blog/h264-vs-h265";
inline constexpr const char *confettiDocsPath = "/docs/customization/conffeti";
} // namespace ProductLinks
