#include "project/ArquivoIrregular2.h"

#include "common/NumberFormat.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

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

// Where the section came from in a river model.
struct TChaveTexto {
    const char* Chave;
    std::string TSulvoIrregular::*Campo;
};

constexpr std::array kTextos{
    TChaveTexto{"Rio", &TSulvoIrregular::Rio},
    TChaveTexto{"Trecho", &TSulvoIrregular::Trecho},
    TChaveTexto{"EstacaoRio", &TSulvoIrregular::EstacaoRio},
};

// Levees, ineffective areas and obstructions: "NumRestricoes", then "RestricaoTipo1", "RestricaoXInicio1",
// "RestricaoXFim1", "RestricaoY1", … (the type as TTipoRestricao's number, X and Y in the section's frame, m).
constexpr std::size_t kMaximoRestricoes = 10000;

bool TemDados(const TSulvoIrregular& s) {
    for (const TChaveOpcional& c : kChaves)
        if ((s.*c.Campo).has_value())
            return true;
    for (const TChaveTexto& c : kTextos)
        if (!(s.*c.Campo).empty())
            return true;
    return !s.Restricoes.empty();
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
    // A section drawn here gets none of the river keys; one that came from a river model, or whose file had them, does.
    for (const TChaveTexto& c : kTextos)
        if (!(s.*c.Campo).empty() || !ini.ReadString(kSecaoIrregular2, c.Chave, "").empty())
            ini.WriteString(kSecaoIrregular2, c.Chave, s.*c.Campo);
    // Keys of restrictions beyond the count, left by an earlier save, are not read.
    if (!s.Restricoes.empty() || ini.ReadInteger(kSecaoIrregular2, "NumRestricoes", 0) != 0)
        ini.WriteInteger(kSecaoIrregular2, "NumRestricoes", static_cast<int>(s.Restricoes.size()));
    for (std::size_t k = 0; k < s.Restricoes.size(); ++k) {
        const std::string n = std::to_string(k + 1);
        const TRestricaoSecao& r = s.Restricoes[k];
        ini.WriteInteger(kSecaoIrregular2, "RestricaoTipo" + n, static_cast<int>(r.Tipo));
        ini.WriteFloat(kSecaoIrregular2, "RestricaoXInicio" + n, r.XInicio);
        ini.WriteFloat(kSecaoIrregular2, "RestricaoXFim" + n, r.XFim);
        ini.WriteFloat(kSecaoIrregular2, "RestricaoY" + n, r.Y);
    }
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
    for (const TChaveTexto& c : kTextos)
        s.*c.Campo = ini.ReadString(kSecaoIrregular2, c.Chave, "");
    // A restriction with a type this copy does not know or a value that is no number is left out, not guessed.
    s.Restricoes.clear();
    const int n = ini.ReadInteger(kSecaoIrregular2, "NumRestricoes", 0);
    for (int k = 1; k <= n && static_cast<std::size_t>(k) <= kMaximoRestricoes; ++k) {
        const std::string i = std::to_string(k);
        const int tipo = ini.ReadInteger(kSecaoIrregular2, "RestricaoTipo" + i, -1);
        const auto x0 = LerReal(ini.ReadString(kSecaoIrregular2, "RestricaoXInicio" + i, ""));
        const auto x1 = LerReal(ini.ReadString(kSecaoIrregular2, "RestricaoXFim" + i, ""));
        const auto y = LerReal(ini.ReadString(kSecaoIrregular2, "RestricaoY" + i, ""));
        if (tipo < 0 || tipo > static_cast<int>(TTipoRestricao::Obstrucao) || !x0 || !x1 || !y)
            continue;
        s.Restricoes.push_back({static_cast<TTipoRestricao>(tipo), *x0, *x1, *y});
    }
}

} // namespace sulvo
