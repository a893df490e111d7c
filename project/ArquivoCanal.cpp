#include "project/ArquivoCanal.h"

#include "common/NumberFormat.h"

#include <string>

namespace sulvo {
namespace {

constexpr const char* kVersao = "1";
// A damaged count must not make the reader build millions of reaches or points.
constexpr int kMaxCanais = 1000;
constexpr int kMaxTrechos = 10000;
// Ground points and surveyed points of one reach, as for a calculation's survey.
constexpr int kMaxPontos = 1'000'000;
constexpr int kMaxLinhasConjunto = 100000;

std::string Numerada(const std::string& chave, std::size_t i) {
    return chave + std::to_string(i + 1);
}

std::string SecaoCanal(std::size_t k) {
    return "CANAL" + std::to_string(k + 1);
}

std::string SecaoTrecho(std::size_t k, std::size_t j) {
    return SecaoCanal(k) + ".TRECHO" + std::to_string(j + 1);
}

// Whether a section name is one this writer owns: the list, "CANAL<k>" or "CANAL<k>.TRECHO<j>".
bool SecaoDeCanal(const std::string& nome) {
    auto digitos = [&](std::size_t& i) {
        const std::size_t inicio = i;
        while (i < nome.size() && nome[i] >= '0' && nome[i] <= '9')
            ++i;
        return i > inicio;
    };
    if (nome == kSecaoCanais)
        return true;
    if (nome.rfind("CANAL", 0) != 0)
        return false;
    std::size_t i = 5;
    if (!digitos(i))
        return false;
    if (i == nome.size())
        return true;
    const std::string_view resto = std::string_view(nome).substr(i);
    if (resto.rfind(".TRECHO", 0) != 0)
        return false;
    i += 7;
    return digitos(i) && i == nome.size();
}

// A real that reads back as the same double: 15 digits where they do, 17 otherwise (a bed elevation after three
// drops of 0,1 m is not the 15-digit text), so a canal saved and reopened is the same canal.
void EscreverReal(TCustomIniFile& ini, const std::string& secao, const std::string& chave, double v) {
    std::string texto = FormatarGeral(v, ini.DecimalSeparator());
    if (LerReal(texto) != v)
        texto = FormatarGeral(v, ini.DecimalSeparator(), 17);
    ini.WriteString(secao, chave, texto);
}

void EscreverOpcional(TCustomIniFile& ini, const std::string& secao, const std::string& chave,
                      const std::optional<double>& v) {
    if (v)
        EscreverReal(ini, secao, chave, *v);
    else
        ini.WriteString(secao, chave, "");
}

std::optional<double> LerOpcional(TCustomIniFile& ini, const std::string& secao, const std::string& chave) {
    std::optional<double> v;
    ini.LerRealSeHouver(secao, chave, v);
    return v;
}

// A reach's section, its keys after `p` ("" for the start's, "Fim." for the end's of a transition).
void GravarSecao(const TSecaoCanal& s, TCustomIniFile& ini, const std::string& secao, const std::string& p) {
    ini.WriteInteger(secao, p + "Forma", static_cast<int>(s.Forma));
    EscreverReal(ini, secao, p + "b", s.b);
    EscreverReal(ini, secao, p + "z", s.z);
    EscreverReal(ini, secao, p + "n", s.n);
    EscreverReal(ini, secao, p + "f", s.f);
    EscreverReal(ini, secao, p + "Altura", s.Altura);
    EscreverReal(ini, secao, p + "Alfa", s.Alfa);
    EscreverOpcional(ini, secao, p + "MargemE", s.MargemE);
    EscreverOpcional(ini, secao, p + "MargemD", s.MargemD);
    ini.WriteInteger(secao, p + "NumPontos", static_cast<int>(s.Pontos.size()));
    for (std::size_t i = 0; i < s.Pontos.size(); ++i) {
        const TPontoSecao& q = s.Pontos[i];
        EscreverReal(ini, secao, Numerada(p + "X", i), q.X);
        EscreverReal(ini, secao, Numerada(p + "Y", i), q.Y);
        EscreverReal(ini, secao, Numerada(p + "Rug", i), q.Rug);
        // The table's band and the lining of a point's n, only where the n was picked from them.
        if (q.RugTabela != 0 || q.RugMin != 0 || q.RugMax != 0) {
            EscreverReal(ini, secao, Numerada(p + "RugTabela", i), q.RugTabela);
            EscreverReal(ini, secao, Numerada(p + "RugMin", i), q.RugMin);
            EscreverReal(ini, secao, Numerada(p + "RugMax", i), q.RugMax);
        }
        if (!q.Revestimento.empty())
            ini.WriteString(secao, Numerada(p + "Revestimento", i), q.Revestimento);
    }
}

TSecaoCanal LerSecao(TCustomIniFile& ini, const std::string& secao, const std::string& p) {
    TSecaoCanal s;
    const int forma = ini.ReadInteger(secao, p + "Forma", static_cast<int>(TFormaCanal::Trapezoidal));
    if (forma >= 0 && forma <= static_cast<int>(TFormaCanal::Irregular))
        s.Forma = static_cast<TFormaCanal>(forma);
    s.b = ini.ReadFloat(secao, p + "b", 0);
    s.z = ini.ReadFloat(secao, p + "z", 0);
    s.n = ini.ReadFloat(secao, p + "n", 0);
    s.f = ini.ReadFloat(secao, p + "f", 0);
    s.Altura = ini.ReadFloat(secao, p + "Altura", 0);
    s.Alfa = ini.ReadFloat(secao, p + "Alfa", 1);
    s.MargemE = LerOpcional(ini, secao, p + "MargemE");
    s.MargemD = LerOpcional(ini, secao, p + "MargemD");
    const int num = ini.ReadInteger(secao, p + "NumPontos", 0);
    for (int i = 0; i < num && i < kMaxPontos; ++i) {
        const auto k = static_cast<std::size_t>(i);
        TPontoSecao q;
        q.X = ini.ReadFloat(secao, Numerada(p + "X", k), 0);
        q.Y = ini.ReadFloat(secao, Numerada(p + "Y", k), 0);
        q.Rug = ini.ReadFloat(secao, Numerada(p + "Rug", k), 0);
        q.RugTabela = ini.ReadFloat(secao, Numerada(p + "RugTabela", k), 0);
        q.RugMin = ini.ReadFloat(secao, Numerada(p + "RugMin", k), 0);
        q.RugMax = ini.ReadFloat(secao, Numerada(p + "RugMax", k), 0);
        q.Revestimento = ini.ReadString(secao, Numerada(p + "Revestimento", k), "");
        s.Pontos.push_back(std::move(q));
    }
    return s;
}

void GravarTrecho(const TTrecho& t, TCustomIniFile& ini, const std::string& secao) {
    EscreverReal(ini, secao, "Inicio", t.Inicio);
    EscreverReal(ini, secao, "Fim", t.Fim);
    EscreverOpcional(ini, secao, "CotaFundo", t.CotaFundo);
    EscreverReal(ini, secao, "Queda", t.Queda);
    EscreverReal(ini, secao, "I", t.I);
    EscreverReal(ini, secao, "Contracao", t.Contracao);
    EscreverReal(ini, secao, "Expansao", t.Expansao);
    ini.WriteString(secao, "Revestimento", t.Revestimento);
    GravarSecao(t.Secao, ini, secao, "");
    ini.WriteString(secao, "Transicao", t.SecaoFim ? "1" : "0");
    if (t.SecaoFim)
        GravarSecao(*t.SecaoFim, ini, secao, "Fim.");
    // A copy of the set as it was used, as a calculation keeps its own: the reach is checked the same way
    // wherever the project is reopened.
    ini.WriteString(secao, "Conjunto", t.Criterios ? t.Criterios->Nome : std::string());
    const std::vector<std::string> linhas = t.Criterios ? LinhasConjunto(*t.Criterios) : std::vector<std::string>{};
    ini.WriteInteger(secao, "Linhas", static_cast<int>(linhas.size()));
    for (std::size_t i = 0; i < linhas.size(); ++i)
        ini.WriteString(secao, Numerada("Linha", i), linhas[i]);
}

TTrecho LerTrecho(TCustomIniFile& ini, const std::string& secao) {
    TTrecho t;
    t.Inicio = ini.ReadFloat(secao, "Inicio", 0);
    t.Fim = ini.ReadFloat(secao, "Fim", 0);
    t.CotaFundo = LerOpcional(ini, secao, "CotaFundo");
    t.Queda = ini.ReadFloat(secao, "Queda", 0);
    t.I = ini.ReadFloat(secao, "I", 0);
    t.Contracao = ini.ReadFloat(secao, "Contracao", 0.1);
    t.Expansao = ini.ReadFloat(secao, "Expansao", 0.3);
    t.Revestimento = ini.ReadString(secao, "Revestimento", "");
    t.Secao = LerSecao(ini, secao, "");
    if (ini.ReadString(secao, "Transicao", "0") == "1")
        t.SecaoFim = LerSecao(ini, secao, "Fim.");
    const std::string nome = ini.ReadString(secao, "Conjunto", "");
    const int n = ini.ReadInteger(secao, "Linhas", 0);
    if (!nome.empty() && n > 0 && n <= kMaxLinhasConjunto) {
        std::vector<std::string> linhas;
        for (int i = 0; i < n; ++i)
            linhas.push_back(ini.ReadString(secao, Numerada("Linha", static_cast<std::size_t>(i)), ""));
        TConjuntoCriterios conjunto;
        if (ConjuntoDeLinhas(linhas, conjunto)) {
            conjunto.Nome = nome;
            t.Criterios = std::move(conjunto);
        }
    }
    return t;
}

void GravarCanal(const TCanal& c, TCustomIniFile& ini, std::size_t k) {
    const std::string secao = SecaoCanal(k);
    const TRota& r = c.Rota;
    ini.WriteString(secao, "Versao", kVersao);
    EscreverReal(ini, secao, "Q", r.Q);
    EscreverReal(ini, secao, "Espacamento", r.Espacamento);
    ini.WriteInteger(secao, "ControleJusante", static_cast<int>(r.Controle.Jusante));
    EscreverReal(ini, secao, "CotaJusante", r.Controle.CotaJusante);
    ini.WriteInteger(secao, "ControleMontante", static_cast<int>(r.Controle.Montante));
    EscreverReal(ini, secao, "ProfundidadeMontante", r.Controle.ProfundidadeMontante);
    EscreverReal(ini, secao, "PassoAltura", c.Passos.Altura);
    EscreverReal(ini, secao, "PassoEstaca", c.Passos.Estaca);
    ini.WriteInteger(secao, "NumTerreno", static_cast<int>(r.Terreno.size()));
    ini.ReservarChaves(secao, 3 * r.Terreno.size());
    for (std::size_t i = 0; i < r.Terreno.size(); ++i) {
        EscreverReal(ini, secao, Numerada("Estaca", i), r.Terreno[i].Estaca);
        EscreverReal(ini, secao, Numerada("Cota", i), r.Terreno[i].Cota);
        if (r.Terreno[i].Declividade)
            EscreverReal(ini, secao, Numerada("Transversal", i), *r.Terreno[i].Declividade);
    }
    ini.WriteInteger(secao, "NumVazoes", static_cast<int>(r.Vazoes.size()));
    for (std::size_t i = 0; i < r.Vazoes.size(); ++i) {
        EscreverReal(ini, secao, Numerada("VazaoEstaca", i), r.Vazoes[i].Estaca);
        EscreverReal(ini, secao, Numerada("VazaoQ", i), r.Vazoes[i].Q);
        ini.WriteString(secao, Numerada("VazaoNome", i), r.Vazoes[i].Nome);
    }
    ini.WriteInteger(secao, "NumTrechos", static_cast<int>(r.Trechos.size()));
    for (std::size_t j = 0; j < r.Trechos.size(); ++j)
        GravarTrecho(r.Trechos[j], ini, SecaoTrecho(k, j));
}

TCanal LerCanal(TCustomIniFile& ini, std::size_t k, std::string nome) {
    const std::string secao = SecaoCanal(k);
    TCanal c;
    c.Nome = std::move(nome);
    TRota& r = c.Rota;
    r.Q = ini.ReadFloat(secao, "Q", 0);
    r.Espacamento = ini.ReadFloat(secao, "Espacamento", 20);
    const int jusante = ini.ReadInteger(secao, "ControleJusante", static_cast<int>(TTipoControleJusante::Normal));
    if (jusante >= 0 && jusante <= static_cast<int>(TTipoControleJusante::Normal))
        r.Controle.Jusante = static_cast<TTipoControleJusante>(jusante);
    r.Controle.CotaJusante = ini.ReadFloat(secao, "CotaJusante", 0);
    const int montante = ini.ReadInteger(secao, "ControleMontante", 0);
    if (montante >= 0 && montante <= static_cast<int>(TTipoControleMontante::Critica))
        r.Controle.Montante = static_cast<TTipoControleMontante>(montante);
    r.Controle.ProfundidadeMontante = ini.ReadFloat(secao, "ProfundidadeMontante", 0);
    c.Passos.Altura = ini.ReadFloat(secao, "PassoAltura", c.Passos.Altura);
    c.Passos.Estaca = ini.ReadFloat(secao, "PassoEstaca", c.Passos.Estaca);
    const int pontos = ini.ReadInteger(secao, "NumTerreno", 0);
    for (int i = 0; i < pontos && i < kMaxPontos; ++i) {
        const auto n = static_cast<std::size_t>(i);
        r.Terreno.push_back({ini.ReadFloat(secao, Numerada("Estaca", n), 0),
                             ini.ReadFloat(secao, Numerada("Cota", n), 0),
                             LerOpcional(ini, secao, Numerada("Transversal", n))});
    }
    const int vazoes = ini.ReadInteger(secao, "NumVazoes", 0);
    for (int i = 0; i < vazoes && i < kMaxTrechos; ++i) {
        const auto n = static_cast<std::size_t>(i);
        r.Vazoes.push_back({ini.ReadFloat(secao, Numerada("VazaoEstaca", n), 0),
                            ini.ReadFloat(secao, Numerada("VazaoQ", n), 0),
                            ini.ReadString(secao, Numerada("VazaoNome", n), "")});
    }
    const int trechos = ini.ReadInteger(secao, "NumTrechos", 0);
    for (int j = 0; j < trechos && j < kMaxTrechos; ++j)
        r.Trechos.push_back(LerTrecho(ini, SecaoTrecho(k, static_cast<std::size_t>(j))));
    return c;
}

} // namespace

void GravarCanais(const TProjeto& projeto, TIniFile& ini) {
    // Canals of a later format are not this copy's to rewrite: they stay as they are, and so do this project's.
    if (const std::string versao = ini.ReadString(kSecaoCanais, "Versao", ""); !versao.empty() && versao != kVersao)
        return;
    const TListaCanais& canais = projeto.Canais();
    for (const std::string& nome : ini.ReadSections())
        if (SecaoDeCanal(nome))
            ini.EraseSection(nome);
    if (canais.empty())
        return;
    ini.WriteString(kSecaoCanais, "Versao", kVersao);
    ini.WriteInteger(kSecaoCanais, "NumCanais", static_cast<int>(canais.size()));
    for (std::size_t k = 0; k < canais.size(); ++k)
        ini.WriteString(kSecaoCanais, Numerada("Nome", k), canais[k].Nome);
    for (std::size_t k = 0; k < canais.size(); ++k)
        GravarCanal(canais[k], ini, k);
}

void LerCanais(TProjeto& projeto, TCustomIniFile& ini) {
    if (ini.ReadString(kSecaoCanais, "Versao", "0") != kVersao)
        return;
    const int num = ini.ReadInteger(kSecaoCanais, "NumCanais", 0);
    for (int k = 0; k < num && k < kMaxCanais; ++k) {
        const auto n = static_cast<std::size_t>(k);
        projeto.CarregarCanal(LerCanal(ini, n, ini.ReadString(kSecaoCanais, Numerada("Nome", n), "")));
    }
}

} // namespace sulvo
