#include "project/ArquivoProjeto.h"

#include "common/GravacaoAtomica.h"
#include "common/NumberFormat.h"
#include "project/ArquivoCanal.h"
#include "project/ArquivoFaixaN.h"
#include "project/ArquivoIrregular2.h"
#include "project/ArquivoRegras.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

namespace sulvo {
namespace {

// Every section carries "Versao"; a reader takes the section only when the trimmed text is
// exactly this (case and form included: "1.00" or "01" do not match).
constexpr const char* kVersaoSecao = "1";
constexpr const char* kVersaoProjeto = "1.0";

bool VersaoCerta(TCustomIniFile& ini, const char* secao) {
    return ini.ReadString(secao, "Versao", "0") == kVersaoSecao;
}

// Writes the section's fields group by group in the description's order; each file section starts with
// "Versao".
void GravarCampos(const TSulvo& s, TCustomIniFile& ini) {
    auto& secao = const_cast<TSulvo&>(s); // the description's accessors serve reading and writing alike
    const char* anterior = nullptr;
    for (const TGrupoCampos& grupo : s.Descricao().Grupos) {
        if (!grupo.SecaoArquivo)
            continue;
        if (!anterior || std::string_view(anterior) != grupo.SecaoArquivo)
            ini.WriteString(grupo.SecaoArquivo, "Versao", kVersaoSecao);
        anterior = grupo.SecaoArquivo;
        for (const TCampoSecao& campo : grupo.Campos)
            switch (campo.Tipo) {
            case TipoValor::Real:
                ini.WriteFloat(grupo.SecaoArquivo, campo.Chave, campo.Real(secao));
                break;
            case TipoValor::Texto:
                ini.WriteString(grupo.SecaoArquivo, campo.Chave, campo.Texto(secao));
                break;
            case TipoValor::Byte:
                ini.WriteInteger(grupo.SecaoArquivo, campo.Chave, campo.Byte(secao));
                break;
            }
    }
}

// Reads the fields in the same order. A file section with another "Versao" stops the reading there; so does an
// enumeration ("Incognita", "Metodologia", default -1) outside its range, which is not stored. False then; what
// was read before stays stored.
bool LerCampos(TSulvo& s, TCustomIniFile& ini) {
    const TDescricaoSecao& descricao = s.Descricao();
    const char* anterior = nullptr;
    for (const TGrupoCampos& grupo : descricao.Grupos) {
        if (!grupo.SecaoArquivo)
            continue;
        if ((!anterior || std::string_view(anterior) != grupo.SecaoArquivo) && !VersaoCerta(ini, grupo.SecaoArquivo))
            return false;
        anterior = grupo.SecaoArquivo;
        for (const TCampoSecao& campo : grupo.Campos)
            switch (campo.Tipo) {
            case TipoValor::Real:
                campo.Real(s) = ini.ReadFloat(grupo.SecaoArquivo, campo.Chave, 0);
                break;
            case TipoValor::Texto:
                campo.Texto(s) = ini.ReadString(grupo.SecaoArquivo, campo.Chave, "");
                break;
            case TipoValor::Byte: {
                const int maximo = campo.Maximo < 0 ? descricao.MaximoIncognita() : campo.Maximo;
                const int valor = ini.ReadInteger(grupo.SecaoArquivo, campo.Chave, -1);
                if (valor < 0 || valor > maximo)
                    return false;
                campo.Byte(s) = static_cast<std::uint8_t>(valor);
                break;
            }
            }
    }
    return true;
}

} // namespace

bool GravarNoArquivo(const TSulvo& s, TCustomIniFile& ini) {
    GravarCampos(s, ini);
    GravarFaixaN(s, ini);
    return true;
}

bool LerDoArquivo(TSulvo& s, TCustomIniFile& ini) {
    const bool certo = LerCampos(s, ini);
    LerFaixaN(s, ini);
    return certo;
}

namespace {

void GravarPontos(const std::vector<TPontoSecao>& pontos, const char* secao, TCustomIniFile& ini) {
    ini.WriteInteger(secao, "NumPontos", static_cast<int>(pontos.size()));
    ini.ReservarChaves(secao, 3 * pontos.size());
    std::string k;
    for (std::size_t i = 0; i < pontos.size(); ++i) {
        k = std::to_string(i + 1);
        ini.WriteFloat(secao, "X" + k, pontos[i].X);
        ini.WriteFloat(secao, "Y" + k, pontos[i].Y);
        ini.WriteFloat(secao, "Rug" + k, pontos[i].Rug);
    }
}

// The points of `secao`, "NumPontos" of them; a missing coordinate reads -1.
void LerPontos(TCustomIniFile& ini, const char* secao, std::vector<TPontoSecao>& pontos) {
    pontos.clear();
    const int numPontos = ini.ReadInteger(secao, "NumPontos", -1);
    if (numPontos > kMaxPontos)
        throw ESecaoDanificada("A seção " + std::string(secao) + " está danificada: \"NumPontos\" é " +
                               std::to_string(numPontos) + ".");
    std::string k;
    for (int i = 1; i <= numPontos; ++i) {
        k = std::to_string(i);
        std::optional<double> x, y, rug;
        const bool haX = ini.LerRealSeHouver(secao, "X" + k, x);
        const bool haY = ini.LerRealSeHouver(secao, "Y" + k, y);
        const bool haRug = ini.LerRealSeHouver(secao, "Rug" + k, rug);
        // A point with none of its keys: the count promises more points than the file holds, so the
        // section is damaged (a count of a million in a small file must not invent a million points).
        if (!haX && !haY && !haRug)
            throw ESecaoDanificada("A seção " + std::string(secao) + " está danificada: \"NumPontos\" é " +
                                   std::to_string(numPontos) + ", mas falta a chave X" + k + ".");
        pontos.push_back({x.value_or(-1), y.value_or(-1), rug.value_or(-1)});
    }
}

} // namespace

bool GravarNoArquivo(const TSulvoIrregular& s, TCustomIniFile& ini) {
    GravarCampos(s, ini);
    // A ground line with points above its lower end (a levee, an island, a high overbank, the higher end) is one
    // the first format cannot hold: a copy that knows only it would refuse such a point or misread the section.
    // Its points go to a section of their own, and the first format's section is written without points, which such
    // a copy reads as a section still to be drawn; its save keeps the other section.
    const bool rio = SecaoComTerrenoAcima(s);
    GravarPontos(rio ? std::vector<TPontoSecao>{} : s.Pontos, "SULVOIRREGULAR", ini);
    if (rio || !ini.ReadString(kSecaoPontosRio, "Versao", "").empty()) {
        ini.WriteString(kSecaoPontosRio, "Versao", "1");
        GravarPontos(rio ? s.Pontos : std::vector<TPontoSecao>{}, kSecaoPontosRio, ini);
    }
    GravarSecaoIrregular2(s, ini);
    GravarFaixaN(s, ini);
    return true;
}

bool LerDoArquivo(TSulvoIrregular& s, TCustomIniFile& ini) {
    const char* secao = "SULVOIRREGULAR";
    if (!VersaoCerta(ini, secao))
        return false;
    const bool certo = LerCampos(s, ini);

    // The points are read whatever became of the unknown. A river section's own points are taken only while the
    // first format's section has none: points drawn there since by a copy that knows only that format win.
    if (ini.ReadInteger(secao, "NumPontos", -1) > kMaxPontos)
        return false;
    LerPontos(ini, secao, s.Pontos);
    if (s.Pontos.empty() && ini.ReadString(kSecaoPontosRio, "Versao", "") == "1")
        LerPontos(ini, kSecaoPontosRio, s.Pontos);
    LerSecaoIrregular2(s, ini);
    LerFaixaN(s, ini);
    return certo;
}

bool GravarNoArquivo(const TIDProjeto& id, TCustomIniFile& ini) {
    const char* secao = "IDENTIFICACAO";
    ini.WriteString(secao, "Versao", kVersaoSecao);
    ini.WriteString(secao, "Nome", id.Nome);
    ini.WriteString(secao, "Empresa", id.Empresa);
    ini.WriteString(secao, "Local", id.Local);
    ini.WriteString(secao, "Estado", id.Estado);
    ini.WriteString(secao, "Tecnico", id.Tecnico);
    ini.WriteString(secao, "Data", id.Data);
    return true;
}

bool LerDoArquivo(TIDProjeto& id, TCustomIniFile& ini) {
    const char* secao = "IDENTIFICACAO";
    if (!VersaoCerta(ini, secao))
        return false;
    try {
        id.Nome = ini.ReadString(secao, "Nome", "");
        id.Empresa = ini.ReadString(secao, "Empresa", "");
        id.Local = ini.ReadString(secao, "Local", "");
        id.Estado = ini.ReadString(secao, "Estado", "");
        id.Tecnico = ini.ReadString(secao, "Tecnico", "");
        id.Data = ini.ReadString(secao, "Data", "");
    } catch (...) {
        return false;
    }
    return true;
}

namespace {

// The list of calculations and their names: a section a copy that knows only the first format ignores and keeps.
constexpr const char* kSecaoCalculos = "SULVOCALCULOS";
// The water's top width of the irregular calculation kept in the first format's sections, whose "S" holds the
// width typed for the section.
constexpr const char* kChaveLarguraAgua = "LarguraAgua";
// "Secao<k>" of an entry kept in the first format's sections; any other entry names its prefix.
constexpr const char* kOriginal = "ORIGINAL";
constexpr const char* kChaveAlfa = "Alfa";

// The sections of a calculation beyond the first of its family, each the first format's section under a prefix
// ("CALCULO3.SULVO", "CALCULO3.SULVOR", ...): the same writers and readers serve both.
class TIniComPrefixo final : public TCustomIniFile {
public:
    TIniComPrefixo(TCustomIniFile& ini, std::string prefixo)
        : TCustomIniFile(ini.FileName()), ini_(ini), prefixo_(std::move(prefixo)) {
        SetDecimalSeparator(ini.DecimalSeparator());
    }
    std::string ReadString(std::string_view Section, std::string_view Ident, std::string_view Default) override {
        return ini_.ReadString(Nome(Section), Ident, Default);
    }
    void WriteString(std::string_view Section, std::string_view Ident, std::string_view Value) override {
        ini_.WriteString(Nome(Section), Ident, Value);
    }
    void UpdateFile() override { ini_.UpdateFile(); }
    void ReservarChaves(std::string_view Section, std::size_t n) override { ini_.ReservarChaves(Nome(Section), n); }
    bool LerRealSeHouver(std::string_view Section, std::string_view Ident, std::optional<double>& valor) override {
        return ini_.LerRealSeHouver(Nome(Section), Ident, valor);
    }

private:
    std::string Nome(std::string_view secao) const { return prefixo_ + std::string(secao); }
    TCustomIniFile& ini_;
    std::string prefixo_;
};

std::string Prefixo(std::size_t posicao) {
    return "CALCULO" + std::to_string(posicao + 1) + ".";
}

std::string Chave(const char* nome, std::size_t posicao) {
    return nome + std::to_string(posicao + 1);
}

// The water's top width at the depth of the results, worked out from the survey: what a file of the first format,
// which has no key for it, says. 0 for a section without results. The section's lowest point is brought up to date.
double LarguraAguaDoLevantamento(TSulvoIrregular& s) {
    if (!(s.A > 0) || s.Pontos.size() < 2 || !(s.H > 0))
        return 0;
    s.YMinimo = s.Pontos[0].Y;
    for (const TPontoSecao& p : s.Pontos)
        s.YMinimo = std::min(s.YMinimo, p.Y);
    const TAvaliacao geometria = s.AvaliarGeometria(s.H);
    return geometria.A > 0 ? geometria.S : 0;
}

// The irregular section as the first format keeps it: "S" is the width typed for the section. The water's top width
// and the velocity coefficient of a subdivided section are results the first format has no key for: they go to keys
// of the extension section, only while the calculation holds results (and the coefficient is not 1), and are cleared
// there otherwise.
void GravarIrregular(const TCalculo& c, TCustomIniFile& ini) {
    TSulvoIrregular s = *c.Irregular();
    const double larguraAgua = s.S;
    s.S = c.LarguraSecao;
    GravarNoArquivo(s, ini);
    // A key is written when it holds a result, and emptied when it held one before; a file without these
    // results keeps its bytes.
    // The width a reader works out from the survey needs no key: a file of the first format keeps its bytes.
    const double doLevantamento = LarguraAguaDoLevantamento(s);
    const bool temLargura =
        c.Calculado && larguraAgua > 0 && std::abs(larguraAgua - doLevantamento) > 1e-12 * std::max(1.0, larguraAgua);
    const bool temAlfa = c.Calculado && s.Alfa != 1;
    const bool haviaLargura = !ini.ReadString(kSecaoIrregular2, kChaveLarguraAgua, "").empty();
    const bool haviaAlfa = !ini.ReadString(kSecaoIrregular2, kChaveAlfa, "").empty();
    if (!temLargura && !temAlfa && !haviaLargura && !haviaAlfa)
        return;
    ini.WriteString(kSecaoIrregular2, "Versao", "1");
    if (temLargura)
        ini.WriteFloat(kSecaoIrregular2, kChaveLarguraAgua, larguraAgua);
    else if (haviaLargura)
        ini.WriteString(kSecaoIrregular2, kChaveLarguraAgua, "");
    if (temAlfa)
        ini.WriteFloat(kSecaoIrregular2, kChaveAlfa, s.Alfa);
    else if (haviaAlfa)
        ini.WriteString(kSecaoIrregular2, kChaveAlfa, "");
    // The section may have been created just now: its other keys are written too, so the next save of the same
    // project finds the same keys in the same order and writes the same bytes.
    GravarSecaoIrregular2(s, ini);
}

void LerIrregular(TCalculo& c, TCustomIniFile& ini) {
    TSulvoIrregular& s = *c.Irregular();
    LerDoArquivo(s, ini);
    c.LarguraSecao = s.S;
    s.S = 0;
    if (ini.ReadString(kSecaoIrregular2, "Versao", "0") == "1") {
        s.S = ini.ReadFloat(kSecaoIrregular2, kChaveLarguraAgua, 0);
        s.Alfa = ini.ReadFloat(kSecaoIrregular2, kChaveAlfa, 1);
    }
    if (s.S == 0)
        s.S = LarguraAguaDoLevantamento(s);
}

// A calculation in the first format's sections, or in those under its prefix, with its design rules.
void GravarCalculo(const TCalculo& c, TCustomIniFile& ini) {
    if (c.Irregular())
        GravarIrregular(c, ini);
    else
        GravarNoArquivo(c.Secao(), ini);
    GravarRegras(c, ini);
}

void LerCalculo(TCalculo& c, TCustomIniFile& ini) {
    if (c.Irregular())
        LerIrregular(c, ini);
    else
        LerDoArquivo(c.Secao(), ini);
    LerRegras(c, ini);
}

// The calculation of the family the first format's sections hold: the first that is not empty, else the first.
int NaSecaoOriginal(const TProjeto& p, bool regular) {
    int primeiro = -1;
    for (std::size_t k = 0; k < p.Tamanho(); ++k) {
        const TCalculo& c = p.Calculo(k);
        if (Regular(c.Tipo()) != regular)
            continue;
        if (!c.Vazio())
            return static_cast<int>(k);
        if (primeiro < 0)
            primeiro = static_cast<int>(k);
    }
    return primeiro;
}

// Whether the first format's sections say all the list would: at most one calculation of each family, the regular
// one first, neither empty, each under the name a reader gives it.
// An empty calculation under the name a reader would give it says nothing the first format loses: a reader lists it
// no more than a family of zeros.
bool PrecisaLista(const TProjeto& p) {
    std::vector<const TCalculo*> ditos;
    for (std::size_t k = 0; k < p.Tamanho(); ++k) {
        const TCalculo& c = p.Calculo(k);
        const bool nomePadrao = c.Nome == std::string(NomeTipoCalculo(c.Tipo())) + " 1";
        if (!nomePadrao)
            return true;
        if (!c.Vazio())
            ditos.push_back(&c);
    }
    int regulares = 0, irregulares = 0;
    for (const TCalculo* c : ditos)
        (Regular(c->Tipo()) ? regulares : irregulares) += 1;
    return regulares > 1 || irregulares > 1 || (ditos.size() == 2 && !Regular(ditos[0]->Tipo()));
}

// Results on file mean the problem was calculated before it was saved.
void MarcarCalculado(TCalculo& c) {
    c.Calculado = c.Secao().A > 0;
}

} // namespace

void EscreverArquivoProjeto(const std::string& PathProjeto, const TProjeto& p, char separadorDecimal) {
    try {
        TIniFile ini(PathProjeto, separadorDecimal);
        const int regular = NaSecaoOriginal(p, true);
        const int irregular = NaSecaoOriginal(p, false);
        int indSulvoReg = 0;
        if (regular >= 0)
            indSulvoReg = static_cast<int>(p.Calculo(static_cast<std::size_t>(regular)).Tipo());
        else if (p.RegularGuardada)
            indSulvoReg = static_cast<int>(p.RegularGuardada->Tipo());
        ini.WriteString("SULVO1", "Versao", kVersaoProjeto);
        ini.WriteInteger("SULVO1", "IndSulvoReg", indSulvoReg);
        ini.WriteInteger("SULVO1", "IndIncognita", p.IndIncognita);
        GravarNoArquivo(p.ID, ini);
        // The first format always holds a regular and an irregular problem: a family the project has no
        // calculation of is written as it was read, or empty as a new project's.
        if (regular >= 0)
            GravarCalculo(p.Calculo(static_cast<std::size_t>(regular)), ini);
        else
            GravarCalculo(p.RegularGuardada ? *p.RegularGuardada : TCalculo(TipoCalculo::Triangular, {}), ini);
        if (irregular >= 0)
            GravarCalculo(p.Calculo(static_cast<std::size_t>(irregular)), ini);
        else
            GravarCalculo(p.IrregularGuardada ? *p.IrregularGuardada : TCalculo(TipoCalculo::Irregular, {}), ini);

        // The list: written when it says more than the first format does, or when the file has it already, so it
        // never contradicts the sections above.
        if (!PrecisaLista(p) && ini.ReadString(kSecaoCalculos, "Versao", "").empty()) {
            GravarCanais(p, ini);
            ini.UpdateFile();
            return;
        }
        ini.WriteString(kSecaoCalculos, "Versao", kVersaoSecao);
        ini.WriteInteger(kSecaoCalculos, "NumCalculos", static_cast<int>(p.Tamanho()));
        ini.WriteInteger(kSecaoCalculos, "Atual", p.Indice(p.IdAtual()) + 1);
        for (std::size_t k = 0; k < p.Tamanho(); ++k) {
            const TCalculo& c = p.Calculo(k);
            ini.WriteString(kSecaoCalculos, Chave("Nome", k), c.Nome);
            ini.WriteInteger(kSecaoCalculos, Chave("Tipo", k), static_cast<int>(c.Tipo()));
            const bool original = static_cast<int>(k) == regular || static_cast<int>(k) == irregular;
            ini.WriteString(kSecaoCalculos, Chave("Secao", k), original ? kOriginal : Prefixo(k));
            if (original)
                continue;
            TIniComPrefixo secoes(ini, Prefixo(k));
            GravarCalculo(c, secoes);
        }
        // Last, after every section a calculation may add.
        GravarCanais(p, ini);
        ini.UpdateFile();
    } catch (const EIniFileException& e) {
        throw EArquivoProjeto(e.what());
    } catch (...) {
        throw EArquivoProjeto("Não foi possível gravar o arquivo " + PathProjeto + ".");
    }
}
std::string MensagemNaoAbriu(const std::string& PathProjeto) {
    return "Não foi possível abrir o arquivo " + PathProjeto + ".";
}

void LerArquivoProjeto(const std::string& PathProjeto, TProjeto& p, bool& LeuCerto) {
    TIniFile ini(PathProjeto);
    if (ini.ReadString("SULVO1", "Versao", "0.0") != kVersaoProjeto) {
        LeuCerto = false;
        // A file that could not be read at all says why; one that is not a project says no more.
        if (int erro = ini.ErroLeitura())
            throw EArquivoProjeto(MensagemNaoAbriu(PathProjeto, erro));
        throw EArquivoProjeto(MensagemNaoAbriu(PathProjeto));
    }
    // Both indices are bytes: a larger integer keeps its low 8 bits.
    const auto indSulvoReg = static_cast<std::uint8_t>(ini.ReadInteger("SULVO1", "IndSulvoReg", 0));
    p.IndIncognita = static_cast<std::uint8_t>(ini.ReadInteger("SULVO1", "IndIncognita", 0));
    LerDoArquivo(p.ID, ini);

    // The two problems of the first format.
    std::optional<TCalculo> regular;
    if (indSulvoReg < kTiposRegulares) {
        regular.emplace(static_cast<TipoCalculo>(indSulvoReg), std::string());
        LerCalculo(*regular, ini);
        MarcarCalculado(*regular);
    }
    TCalculo irregular(TipoCalculo::Irregular, std::string());
    try {
        LerCalculo(irregular, ini);
    } catch (const ESecaoDanificada& e) {
        LeuCerto = false;
        throw EArquivoProjeto("Não foi possível abrir o arquivo " + PathProjeto + ". " + e.what());
    }
    MarcarCalculado(irregular);

    // The list, when the file has one: each entry is either the first of its family, in the sections above, or
    // a calculation under its own prefix. An entry whose type contradicts the first format's sections (a copy
    // that knows only that format changed the type and saved) takes the type the sections hold.
    std::vector<TCalculo> lista;
    bool usouRegular = false, usouIrregular = false;
    int atual = 0;
    if (ini.ReadString(kSecaoCalculos, "Versao", "0") == kVersaoSecao) {
        const int num = ini.ReadInteger(kSecaoCalculos, "NumCalculos", 0);
        atual = ini.ReadInteger(kSecaoCalculos, "Atual", 0);
        for (int k = 0; k < num && k < kMaxCalculos; ++k) {
            const auto pos = static_cast<std::size_t>(k);
            const int tipo = ini.ReadInteger(kSecaoCalculos, Chave("Tipo", pos), -1);
            if (tipo < 0 || tipo >= kTiposCalculo)
                continue;
            std::string nome = ini.ReadString(kSecaoCalculos, Chave("Nome", pos), "");
            const bool ehIrregular = tipo == static_cast<int>(TipoCalculo::Irregular);
            const std::string secao = ini.ReadString(kSecaoCalculos, Chave("Secao", pos), "");
            const bool original = secao == kOriginal;
            if (original && ehIrregular && !usouIrregular) {
                usouIrregular = true;
                irregular.Nome = std::move(nome);
                lista.push_back(std::move(irregular));
                continue;
            }
            if (original && !ehIrregular && !usouRegular && regular) {
                usouRegular = true;
                regular->Nome = std::move(nome);
                lista.push_back(std::move(*regular));
                continue;
            }
            TCalculo c(static_cast<TipoCalculo>(tipo), std::move(nome));
            // Only the prefix this entry's position gives: a damaged name never reaches another family's sections.
            if (original || secao != Prefixo(pos))
                continue;
            TIniComPrefixo secoes(ini, Prefixo(pos));
            try {
                LerCalculo(c, secoes);
            } catch (const ESecaoDanificada& e) {
                LeuCerto = false;
                throw EArquivoProjeto("Não foi possível abrir o arquivo " + PathProjeto + ". " + e.what());
            }
            MarcarCalculado(c);
            lista.push_back(std::move(c));
        }
    }
    // A family of the first format the list does not name: listed in front when it holds a problem, kept aside
    // otherwise so that a save writes it back as it was. The current calculation saved is a place in the file's
    // list, which moves down with each family put in front.
    if (!usouIrregular) {
        if (irregular.Vazio()) {
            p.IrregularGuardada = std::move(irregular);
        } else {
            lista.insert(lista.begin(), std::move(irregular));
            atual += atual > 0 ? 1 : 0;
        }
    }
    if (!usouRegular && regular) {
        if (regular->Vazio()) {
            p.RegularGuardada = std::move(*regular);
        } else {
            lista.insert(lista.begin(), std::move(*regular));
            atual += atual > 0 ? 1 : 0;
        }
    }
    for (TCalculo& c : lista) {
        if (c.Nome.empty())
            c.Nome = p.NomeNovo(c.Tipo());
        p.Carregar(std::move(c));
    }
    if (atual >= 1 && atual <= static_cast<int>(p.Tamanho()))
        p.Selecionar(p.Calculo(static_cast<std::size_t>(atual - 1)).Id());
    LerCanais(p, ini);
    p.MarcarSalvo();
    LeuCerto = true;
}

} // namespace sulvo
