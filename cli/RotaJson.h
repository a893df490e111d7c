#pragma once

#include "canal/Rota.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>

// The route of sulvo-calc canal from its small JSON description (documented in cli/CalcCanal.cpp): every field
// checked for its kind and presence, the criteria sets found by name in `pasta`. Throws UsageError naming the
// field ("canal: trechos[2].secao: ...") for anything else; the route's own consistency is VerificarRota's.
namespace sulvo::cli {

// Route files larger than this are not routes.
inline constexpr std::uintmax_t kMaxBytesRota = 64u << 20;

TRota LerRota(const nlohmann::json& raiz, const std::string& pasta);

} // namespace sulvo::cli
