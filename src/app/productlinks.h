#pragma once

// The product's own addresses, in one place.
namespace ProductLinks {
inline constexpr const char *website = "https://tidalbyte.app";
inline constexpr const char *documentationPath = "/docs";
inline constexpr const char *changelogPath = "/changelog";
inline constexpr const char *community = "https://t.me/tidalbyte";
inline constexpr const char *supportEmail = "support@tidalbyte.app";
} // namespace ProductLinks
