// Fills in the manual page of rumbex-cli from the table of kinds itself (g_kinds), so the page
// says what --help says without reading the built program's output. Run by the build:
//   cli_kinds_manual <page with the placeholders> <page>
// It fills in
//   @RUMBEX_CLI_LAST_KIND@     the number of the last kind
//   @RUMBEX_CLI_KINDS@         each kind's number, name and selector item, in troff
//   @RUMBEX_CLI_POINT_VALUES@  each kind's point values, kinds with the same values together
// The table's texts are Windows-1252; the page is UTF-8.

#include "platform/text/CodePage.h"
#include "rumbex/core/ConversionKind.h"

#include "PointValueNames.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

namespace
{
// A name as it is typed: its "-" are minus signs.
std::string TroffName(const char* pszName)
{
    std::string troff;
    for (const char* p = pszName; *p != '\0'; ++p)
        troff += *p == '-' ? std::string("\\-") : std::string(1, *p);
    return troff;
}

// A selector's item as a sentence on a line of its own: capital first, a full stop last,
// backslashes escaped and a leading dot or apostrophe kept from being a request.
std::string TroffSentence(const char* pszItem)
{
    std::string text = Cp1252ToUtf8(pszItem) + ".";
    if (text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    std::string troff;
    for (char c : text)
        troff += c == '\\' ? std::string("\\e") : std::string(1, c);
    if (troff[0] == '.' || troff[0] == '\'')
        troff.insert(0, "\\&");
    return troff;
}

// One entry of a tagged list: the first sets the tags' width.
std::string Entry(const std::string& list, const std::string& tag, const std::string& body)
{
    return list + (list.empty() ? ".TP 14\n" : "\n.TP\n") + tag + "\n" + body;
}

std::string Kinds()
{
    std::string kinds;
    for (int n = 0; n < kKindCount; ++n)
        kinds =
            Entry(kinds, ".BR " + std::to_string(n) + " \", \" " + TroffName(g_kinds[n].pszCliName),
                  TroffSentence(g_kinds[n].pszSelectorText));
    return kinds;
}

// Kinds that follow one another with the same values share an entry.
std::string PointValues()
{
    std::string entries;
    for (int n = 0; n < kKindCount;)
    {
        const std::string values = PointValueNames(g_kinds[n]);
        std::string names = TroffName(g_kinds[n].pszCliName);
        int nNext = n + 1;
        for (; nNext < kKindCount && PointValueNames(g_kinds[nNext]) == values; ++nNext)
            names += " \", \" " + TroffName(g_kinds[nNext].pszCliName);
        entries = Entry(entries, (nNext - n == 1 ? ".B " : ".BR ") + names, ".I " + values);
        n = nNext;
    }
    return entries;
}

void Replace(std::string& page, const std::string& placeholder, const std::string& text)
{
    for (size_t at = page.find(placeholder); at != std::string::npos;
         at = page.find(placeholder, at + text.size()))
        page.replace(at, placeholder.size(), text);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::cerr << "Uso: cli_kinds_manual PLANTILLA SALIDA\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in.is_open())
    {
        std::cerr << "No se puede leer la plantilla " << argv[1] << "\n";
        return 1;
    }
    std::string page(std::istreambuf_iterator<char>(in), {});
    Replace(page, "@RUMBEX_CLI_LAST_KIND@", std::to_string(kKindCount - 1));
    Replace(page, "@RUMBEX_CLI_KINDS@", Kinds());
    Replace(page, "@RUMBEX_CLI_POINT_VALUES@", PointValues());
    std::ofstream out(argv[2], std::ios::binary);
    if (!(out << page) || !out.flush())
    {
        std::cerr << "No se puede escribir " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
