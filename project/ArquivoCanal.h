#pragma once

#include "project/IniFile.h"
#include "project/Projeto.h"

// The canals of a project in the project file: a list section, "SULVOCANAIS", one section per canal ("CANAL<k>":
// its discharge, controls, stations spacing, ground profile and discharge changes) and one per reach
// ("CANAL<k>.TRECHO<j>": its bounds, bed, slope, section, lining and a copy of its criteria set). A copy that does
// not know canals ignores these sections and, since its save rewrites only the keys it knows, keeps them.
namespace sulvo {

inline constexpr const char* kSecaoCanais = "SULVOCANAIS";

// Writes the project's canals. The canal sections the file holds are taken out first and the canals written after
// every other section: a canal deleted since the last save leaves nothing behind, and a second save of the same
// project writes the same bytes. A project without canals in a file without them touches nothing.
void GravarCanais(const TProjeto& projeto, TIniFile& ini);

// Reads the canals into the project (no step of its history). Counts beyond reason in a damaged file are bounded;
// keys that are missing or do not read leave their defaults.
void LerCanais(TProjeto& projeto, TCustomIniFile& ini);

} // namespace sulvo
