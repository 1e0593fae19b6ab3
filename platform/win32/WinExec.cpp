#include "platform/win32/WinExec.h"

#include "platform/win32/WinExecSystem.h"

#include <cstdlib>
#include <vector>

namespace
{

WinExecHook& Hook()
{
    static WinExecHook hook;
    return hook;
}

// Words separated by blanks; double quotes group blanks into a word and are dropped.
std::vector<std::string> SplitCommandLine(const std::string& s)
{
    std::vector<std::string> words;
    std::string word;
    bool bInWord = false, bQuoted = false;
    for (char c : s)
    {
        if (c == '"')
        {
            bQuoted = !bQuoted;
            bInWord = true;
        }
        else if ((c == ' ' || c == '\t') && !bQuoted)
        {
            if (bInWord)
                words.push_back(word);
            word.clear();
            bInWord = false;
        }
        else
        {
            word += c;
            bInWord = true;
        }
    }
    if (bInWord)
        words.push_back(word);
    return words;
}

} // namespace

bool EndsWithExe(const std::string& s)
{
    if (s.size() <= 4)
        return false;
    std::string ext = s.substr(s.size() - 4);
    for (char& c : ext)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    return ext == ".exe";
}

std::string FindProgram(const std::string& strName, const CProgramSearch& search)
{
    const std::string& strOwnFolder = search.strOwnFolder;
    const std::string& strPath = search.strPath;
    if (strName.empty())
        return {};
    if (!strOwnFolder.empty())
        if (std::string found = ProgramFileFor(JoinPath(strOwnFolder, strName)); !found.empty())
            return found;
    size_t nStart = 0;
    while (nStart <= strPath.size())
    {
        size_t nEnd = strPath.find(PathListSeparator(), nStart);
        if (nEnd == std::string::npos)
            nEnd = strPath.size();
        const std::string strFolder = strPath.substr(nStart, nEnd - nStart);
        // An empty or relative entry would mean the current folder, where anyone may have left
        // a program of the same name.
        if (IsAbsoluteFolder(strFolder))
            if (std::string found = ProgramFileFor(JoinPath(strFolder, strName)); !found.empty())
                return found;
        nStart = nEnd + 1;
    }
    return {};
}

UINT WinExec(const char* pszCmdLine, UINT uCmdShow)
{
    if (Hook())
        return Hook()(pszCmdLine, uCmdShow);
    if (!pszCmdLine)
        return WINEXEC_FILE_NOT_FOUND;
    const std::vector<std::string> words = SplitCommandLine(pszCmdLine);
    if (words.empty())
        return WINEXEC_FILE_NOT_FOUND;

    std::string strProgram;
    if (HasFolderPart(words[0]))
    {
        // A path is taken as written, with the same ".exe" rule.
        if (FolderOfPathMissing(words[0]))
            return WINEXEC_PATH_NOT_FOUND;
        strProgram = ProgramFileFor(words[0]);
        if (strProgram.empty())
            return PathExists(words[0]) ? WINEXEC_BAD_FORMAT : WINEXEC_FILE_NOT_FOUND;
    }
    else
    {
        const char* pszPath = std::getenv("PATH");
        strProgram =
            FindProgram(words[0], {.strOwnFolder = OwnFolder(), .strPath = pszPath ? pszPath : ""});
        if (strProgram.empty())
            return WINEXEC_FILE_NOT_FOUND;
    }
    return StartProgram(strProgram, words);
}

void SetWinExecHook(WinExecHook hook)
{
    Hook() = std::move(hook);
}
