#pragma once
// The fixed web addresses that the help commands open, kept in one place.

inline constexpr const char* RulesPageAddress = "https://www.quellwick.example/hopstone/rules.html";
inline constexpr const char* HomePageAddress = "https://www.quellwick.example/hopstone/";
