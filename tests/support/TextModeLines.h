#pragma once
// The lines a text-mode reader hands out, worked out one byte at a time: LF, CR LF and a lone CR
// each end a line, kept as one newline ("\n"), and a line is read whole. The reference the line
// reader and the file runs are checked against; the fuzz targets use it too, so it needs nothing
// beyond the standard library.

#include <string>
#include <vector>

inline std::vector<std::string> TextModeLines(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < bytes.size(); ++i)
    {
        const char ch = bytes[i];
        if (ch == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        if (ch != '\r' && ch != '\n')
            line += ch;
        else
        {
            line += '\n';
            lines.push_back(line);
            line.clear();
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}
