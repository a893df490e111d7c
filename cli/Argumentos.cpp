#include "cli/Argumentos.h"

#include "cli/Usage.h"
#include "common/NumberFormat.h"
#include "engine/Descricao.h"
#include "intercambio/Dxf.h"
#include "project/TravaArquivo.h"

#include <charconv>
#include <cmath>

namespace sulvo::cli {

std::string TextoDeUso() {
    return "uso: sulvo-calc SECAO [--sim N] CAMPO=VALOR...\n"
           "     sulvo-calc irregular --pontos ARQUIVO [--cotas] [--curva] [--sim N] CAMPO=VALOR...\n"
           "SECAO: triangular, trapezoidal, retangular, circular\n"
           "CAMPO: Q, H, I, n, b, z, f, Comp, D, T, Incognita (irregular: Q, H, I, n, Comp, Incognita, "
           "Metodologia, MargemE, MargemD)\n"
           "nMin=, nMax= (seções regulares): mínimo e máximo de n da tabela; \"faixa_n\" dá a incógnita com eles\n"
           "Pontos: um por linha, X;Y;Rug (Y = 0 na extremidade mais baixa, negativo abaixo) ou estaca, cota e n\n"
           "     (separados por ';', tabulação, ',' ou espaços; decimal com '.' ou ','; cabeçalho opcional).\n"
           "     Cotas (alguma acima de 0, ou --cotas) viram Y relativo à extremidade mais baixa, sem perder pontos.\n"
           "     sulvo-calc --projeto ARQUIVO.svo (--regular | --irregular | --calculo NOME|N) [--curva] [--sim N]\n"
           "               [--gravar [--ignorar-trava]]\n"
           "     sulvo-calc --projeto ARQUIVO.svo --listar\n"
           "--regular, --irregular: o primeiro cálculo do projeto desse tipo; --calculo: o cálculo desse nome ou\n"
           "     dessa posição na lista (a partir de 1); sem nenhum deles, todos os cálculos do projeto.\n"
           "--listar: os cálculos do projeto (n, nome, tipo, calculado).\n"
           "     sulvo-calc --projeto ARQUIVO.svo --canal NOME|N [--csv]\n"
           "--canal: o canal desse nome ou dessa posição (a partir de 1), impresso como em sulvo-calc canal.\n"
           "--gravar: regrava o projeto inteiro no arquivo, com o separador decimal de LC_ALL, LC_NUMERIC ou LANG;\n"
           "     recusa um projeto aberto numa janela (a sua trava) sem --ignorar-trava.\n"
           "criterios=NOME [revestimento=NOME]: verifica o cálculo com um conjunto de critérios de projeto\n"
           "     (\"verificacao\": critério, valor, limite, atende, fonte); o revestimento dá o n (um n= dado ao\n"
           "     lado prevalece) e os limites de velocidade. sulvo-calc --listar-criterios: os conjuntos em JSON.\n"
           "     Com --projeto, um cálculo que guarda um conjunto é verificado com ele; criterios= o substitui\n"
           "     (--gravar o guarda no projeto) e o revestimento dá o n das seções regulares.\n"
           "     sulvo-calc dimensionar SECAO Q= I= [n=] [z=] [b=] [criterios=NOME] [revestimento=NOME]\n"
           "               [objetivo=area|perimetro|custo|hidraulica] [passo=0.05] [largura=] [profundidade=]\n"
           "               [razao=|razaoMin=|razaoMax=] [zMin=] [zMax=] [bMin=] [bMax=] [custoEscavacao=]\n"
           "               [custoRevestimento=]\n"
           "     sulvo-calc dimensionar --trechos TRECHOS.csv criterios=NOME [--json] [...]\n"
           "dimensionar: a seção que conduz Q e atende ao conjunto de critérios, com \"candidatos\" (os que\n"
           "     atendem, melhor primeiro, e os vizinhos reprovados) e \"diagnostico\" quando nenhum atende; SECAO:\n"
           "     triangular, trapezoidal, retangular, circular (diâmetros de Diametros.tubos). --trechos: uma linha\n"
           "     por trecho (cabeçalho; nome; Q; I; revestimento; seção; z), CSV com o separador decimal regional.\n"
           "     sulvo-calc canal ROTA.json [--csv]\n"
           "canal: os trechos de um canal ao longo do terreno (\"trechos\": H, Yc, verificacao, quedas_propostas,\n"
           "     perfis), as estacas de 20 m (\"estacoes\": cota do terreno e do fundo, y, cota_superficie, V, NF, E,\n"
           "     transborda) e a linha d'água (\"controles\", \"ressaltos\"); --csv: a tabela das estacas.\n"
           "     sulvo-calc --version | --help\n"
           "     sulvo-calc --projeto ARQUIVO.svo [--projeto ...] [--regular | --irregular | --calculo NOME|N]\n"
           "               --relatorio SAIDA [--formato pdf|html]\n"
           "--relatorio: calcula e grava o relatório, em PDF ou HTML pela extensão de SAIDA; sem cálculo escolhido,\n"
           "     o relatório do projeto inteiro; com vários projetos SAIDA é uma pasta e cada projeto dá um\n"
           "     relatório com o seu nome (--formato, PDF por omissão).\n"
           "--curva --csv: a curva vazão x profundidade como tabela\n"
           "     (profundidade; Q convencional; Q divisão; Q subdivisão),\n"
           "     com o separador decimal de LC_ALL, LC_NUMERIC ou LANG.\n"
           "--pontos também lê DXF (polilinhas, arcos e linhas: X estaca, Y cota; linha 3D: distância em planta e Z),\n"
           "     .xlsx/.ods (a folha com dados; títulos e cabeçalhos acima deles são ignorados) e geometria\n"
           "     HEC-RAS (.g01…): --camada NOME [--entidade K] (DXF; a K-ésima linha da camada; sem elas, a linha\n"
           "     da camada SECAO ou a mais longa), --unidades mm|cm|m|in|ft (DXF: substitui o $INSUNITS),\n"
           "     --folha NOME|N (planilha), --secao \"RIO, TRECHO, RS N\" (HEC-RAS: a linha da lista, com ou sem\n"
           "     \"RS\", ou só a estação N quando única), --unidades si|us (HEC-RAS sem projeto .prj ao lado).\n"
           "     Diques, áreas inefetivas e obstruções da seção entram no cálculo; JSON: \"rio\", \"trecho\",\n"
           "     \"estacao_rio\", \"restricoes\", \"area_retida\".\n"
           "--hecras SAIDA.g01 [--hecras-unidades si|us]: grava a seção como geometria HEC-RAS (estacas, cotas,\n"
           "     n por estaca e margens; us: em pés).\n"
           "--dxf SAIDA.dxf: desenha a seção calculada; --xlsx SAIDA.xlsx: resultados, métodos, verificações e "
           "curva.\n";
}

Argumentos LerArgumentos(const std::vector<std::string>& args) {
    if (args.empty())
        throw UsageError("falta a seção (triangular, trapezoidal, retangular, circular ou irregular)");
    Argumentos a;
    // With --projeto the problem comes from the file and no section is named.
    const bool semSecao = args[0].rfind("--", 0) == 0;
    if (!semSecao)
        a.secao = args[0];
    for (std::size_t i = semSecao ? 0 : 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto proximo = [&]() -> const std::string& {
            if (i + 1 >= args.size())
                throw UsageError("falta o valor de " + arg);
            return args[++i];
        };
        if (arg == "--sim") {
            const std::string& texto = proximo();
            auto v = LerReal(texto);
            if (!v || *v < 0 || std::floor(*v) != *v || texto.find_first_of(".,eE") != std::string::npos)
                throw UsageError("--sim espera um número inteiro não negativo: " + texto);
            a.sim = static_cast<long long>(*v);
        } else if (arg == "--pontos") {
            a.pontos = proximo();
        } else if (arg == "--curva") {
            a.curva = true;
        } else if (arg == "--cotas") {
            a.cotas = true;
        } else if (arg == "--escavada") {
            a.escavada = true;
        } else if (arg == "--projeto") {
            if (a.projeto)
                a.maisProjetos.push_back(proximo());
            else
                a.projeto = proximo();
        } else if (arg == "--relatorio") {
            a.relatorio = proximo();
        } else if (arg == "--formato") {
            a.formato = proximo();
            if (a.formato != "pdf" && a.formato != "html")
                throw UsageError("--formato espera pdf ou html: " + a.formato);
        } else if (arg == "--csv") {
            a.csv = true;
        } else if (arg == "--dxf") {
            a.dxf = proximo();
        } else if (arg == "--xlsx") {
            a.xlsx = proximo();
        } else if (arg == "--camada") {
            a.camada = proximo();
        } else if (arg == "--secao") {
            a.estacaoRio = proximo();
        } else if (arg == "--hecras") {
            a.hecras = proximo();
        } else if (arg == "--hecras-unidades") {
            const std::string& u = proximo();
            if (u != "si" && u != "us")
                throw UsageError("--hecras-unidades espera si ou us: " + u);
            a.hecrasUS = u == "us";
        } else if (arg == "--unidades") {
            // si|us name a HEC-RAS geometry's system; the lengths name a drawing's unit, metres and feet both.
            const std::string& u = proximo();
            a.unidadeDesenho = UnidadeDxfDaSigla(u);
            if (u != "si" && u != "us" && !a.unidadeDesenho)
                throw UsageError("--unidades espera si ou us (HEC-RAS) ou mm, cm, m, in ou ft (DXF): " + u);
            if (u == "si" || u == "us" || u == "m" || u == "ft")
                a.unidadesUS = u == "us" || u == "ft";
        } else if (arg == "--entidade") {
            const std::string& k = proximo();
            std::size_t v = 0;
            const auto [fim, erro] = std::from_chars(k.data(), k.data() + k.size(), v);
            if (erro != std::errc() || fim != k.data() + k.size() || v == 0)
                throw UsageError("--entidade espera a ordem da linha na camada, a partir de 1: " + k);
            a.entidade = v;
        } else if (arg == "--folha") {
            a.folha = proximo();
        } else if (arg == "--regular") {
            a.regular = true;
        } else if (arg == "--irregular") {
            a.irregular = true;
        } else if (arg == "--calculo") {
            a.calculo = proximo();
        } else if (arg == "--canal") {
            a.canal = proximo();
        } else if (arg == "--listar") {
            a.listar = true;
        } else if (arg == "--gravar") {
            a.gravar = true;
        } else if (arg == "--ignorar-trava") {
            a.ignorarTrava = true;
        } else if (arg == "--listar-criterios") {
            a.listarCriterios = true;
        } else if (arg.rfind("--", 0) == 0) {
            throw UsageError("opção desconhecida: " + arg);
        } else {
            auto igual = arg.find('=');
            if (igual == std::string::npos || igual == 0)
                throw UsageError("esperado CAMPO=VALOR: " + arg);
            std::string campo = arg.substr(0, igual);
            // The criteria set and its lining are named, not numbers.
            if (campo == "criterios" || campo == "revestimento") {
                std::optional<std::string>& nome = campo == "criterios" ? a.criterios : a.revestimento;
                if (nome)
                    throw UsageError("campo repetido: " + campo);
                nome = arg.substr(igual + 1);
                if (nome->empty())
                    throw UsageError("falta o nome em " + arg);
                continue;
            }
            for (const auto& [nome, _] : a.campos)
                if (nome == campo)
                    throw UsageError("campo repetido: " + campo);
            auto valor = LerReal(arg.substr(igual + 1));
            if (!valor)
                throw UsageError("valor inválido para " + campo + ": " + arg.substr(igual + 1));
            a.campos.emplace_back(campo, *valor);
        }
    }
    if (a.listarCriterios) {
        if (args.size() != 1)
            throw UsageError("--listar-criterios vai sozinho");
        return a;
    }
    if (a.revestimento && !a.criterios)
        throw UsageError("revestimento= vale só com criterios=");
    if (a.projeto && !a.secao.empty())
        throw UsageError("--projeto não leva seção: o tipo vem do arquivo");
    if (!a.projeto && (a.regular || a.irregular || a.calculo || a.listar || a.gravar || a.relatorio))
        throw UsageError("--regular, --irregular, --calculo, --listar, --gravar e --relatorio valem só com --projeto");
    if (a.canal && !a.projeto)
        throw UsageError("--canal vale só com --projeto");
    if (a.ignorarTrava && !a.gravar)
        throw UsageError("--ignorar-trava vale só com --gravar");
    if (!a.maisProjetos.empty() && !a.relatorio)
        throw UsageError("vários --projeto só com --relatorio PASTA");
    if (a.entidade && !a.camada)
        throw UsageError("--entidade vale só com --camada");
    if (a.csv && !a.curva && !a.canal)
        throw UsageError("--csv vale só com --curva ou --canal");
    if (a.escavada && a.secao != "irregular")
        throw UsageError("--escavada vale só com a seção irregular");
    if (!a.projeto && a.secao.empty())
        throw UsageError("falta a seção (triangular, trapezoidal, retangular, circular ou irregular)");
    return a;
}

void ConferirTrava(const Argumentos& args) {
    if (!args.gravar || args.ignorarTrava || !args.projeto)
        return;
    const TDonoTrava dono = TTravaArquivo::Ler(*args.projeto);
    // A lock whose process is gone holds nothing: the file is written as if there were none.
    if (dono.estado == TDonoTrava::Estado::Ativa)
        throw UsageError("o projeto " + *args.projeto + " está aberto em outra janela (" + dono.Descricao() +
                         "): --gravar sobrescreveria o trabalho dela; feche-o lá ou use --ignorar-trava");
    if (dono.estado == TDonoTrava::Estado::Ilegivel)
        throw UsageError("o projeto " + *args.projeto + " tem uma trava que não pôde ser lida (" + dono.problema +
                         ", " + TTravaArquivo::NomeTrava(*args.projeto) +
                         "): pode estar aberto em outra janela; use --ignorar-trava para gravá-lo assim mesmo");
}

unsigned char ValorByte(const std::string& campo, double valor) {
    if (valor < 0 || valor > 255 || std::floor(valor) != valor)
        throw UsageError(campo + " deve ser um inteiro de 0 a 255");
    return static_cast<unsigned char>(valor);
}

void PreencherCampos(const Argumentos& args, TSulvo& secao) {
    const TDescricaoSecao& descricao = secao.Descricao();
    for (const auto& [nome, valor] : args.campos) {
        const TCampoSecao* campo = descricao.Campo(nome);
        if (!campo || !campo->Entrada)
            throw UsageError("campo desconhecido para a seção " + std::string(descricao.Nome) + ": " + nome);
        if (campo->Tipo == TipoValor::Byte) {
            // An unknown or a method the section does not have would leave the engine nothing to solve.
            const int maximo = campo->Maximo < 0 ? descricao.MaximoIncognita() : campo->Maximo;
            const unsigned char byte = ValorByte(nome, valor);
            if (byte > maximo)
                throw UsageError(nome + " da seção " + descricao.Nome + " vai de 0 a " + std::to_string(maximo) +
                                 (campo->Maximo < 0 ? " (" + std::string(descricao.NomeIncognitas) + ")" : "") + ": " +
                                 std::to_string(byte));
            campo->Byte(secao) = byte;
        } else {
            // A field the window does not check for zero (the freeboard) may be zero, never negative.
            if (!campo->MensagemZero && campo->Etapa == EtapaValidacao::Nenhuma && valor < 0)
                throw UsageError(nome + " não pode ser negativo: " + FormatarGeral(valor, '.'));
            campo->Real(secao) = valor;
        }
    }
}

} // namespace sulvo::cli
