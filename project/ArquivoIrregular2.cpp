#include "project/ArquivoIrregular2.h"

#include "common/NumberFormat.h"

#include <algorithm>
#include <array>
#include <optional>

namespace sulvo {
namespace {

// One optional real of the section under its key. A new datum of the section is one more line here.
struct TChaveOpcional {
    const char* Chave;
    std::optional<double> TSulvoIrregular::*Campo;
};

constexpr std::array kChaves{
    TChaveOpcional{"MargemE", &TSulvoIrregular::MargemE}, // bank stations, X in m
    TChaveOpcional{"MargemD", &TSulvoIrregular::MargemD},
    TChaveOpcional{"CotaReferencia", &TSulvoIrregular::CotaReferencia}, // elevation of the lower bank, m
};

constexpr const char* kVersao = "1";
// "1" for a dug section, "0" for a natural one; written only for a natural section or where the file has it.
constexpr const char* kChaveEscavada = "Escavada";

bool TemDados(const TSulvoIrregular& s) {
    for (const TChaveOpcional& c : kChaves)
        if ((s.*c.Campo).has_value())
            return true;
    return false;
}

} // namespace

bool SecaoComTerrenoAcima(const TSulvoIrregular& s) {
    return std::any_of(s.Pontos.begin(), s.Pontos.end(), [](const TPontoSecao& p) { return p.Y > 0; });
}

void GravarSecaoIrregular2(const TSulvoIrregular& s, TCustomIniFile& ini) {
    const bool existe = !ini.ReadString(kSecaoIrregular2, "Versao", "").empty();
    // A file without the mark is read as dug (below), so a dug section needs no key and an older project is
    // written as it was read; nor does a section without points, which moves no earth either way (a new project
    // is written as it always was).
    const bool marca =
        (!s.Escavada && !s.Pontos.empty()) || !ini.ReadString(kSecaoIrregular2, kChaveEscavada, "").empty();
    if (!existe && !TemDados(s) && !marca)
        return;
    ini.WriteString(kSecaoIrregular2, "Versao", kVersao);
    for (const TChaveOpcional& c : kChaves) {
        if (const std::optional<double>& valor = s.*c.Campo)
            ini.WriteFloat(kSecaoIrregular2, c.Chave, *valor);
        else
            ini.WriteString(kSecaoIrregular2, c.Chave, ""); // an empty value reads as unset
    }
    if (marca)
        ini.WriteString(kSecaoIrregular2, kChaveEscavada, s.Escavada ? "1" : "0");
}

void LerSecaoIrregular2(TSulvoIrregular& s, TCustomIniFile& ini) {
    // Every surveyed section of the first format was reported with its earthwork volume: without the mark, the
    // section is dug.
    s.Escavada = true;
    if (ini.ReadString(kSecaoIrregular2, "Versao", "0") != kVersao)
        return;
    s.Escavada = ini.ReadString(kSecaoIrregular2, kChaveEscavada, "1") != "0";
    for (const TChaveOpcional& c : kChaves)
        s.*c.Campo = LerReal(ini.ReadString(kSecaoIrregular2, c.Chave, ""));
}

} // namespace sulvo
