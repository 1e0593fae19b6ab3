#pragma once
// The stored form: the text form description that creates a form's components and sets their
// properties when the form is created.
//
//   object Form1: TForm1
//     Left = 282
//     Caption = 'Conversi'#243'n'        strings: quoted, '' for a quote, #n for a byte
//     Font.Style = [fsBold]              sets
//     Icon.Images = ('a.png' 'b.png')    lists of strings
//     object Timer1: TTimer
//       OnTimer = Timer1Timer            events name a published method
//     end
//   end
//
// Text is Windows-1252. File names in a description are relative to the folder it was read from.

#include "platform/text/CString.h"
#include "platform/vcl/Classes.h"

#include <cstddef>
#include <utility>
#include <vector>

class TForm;

class TPropValue
{
public:
    enum Kind
    {
        Integer,
        Ident,
        String,
        Set,
        List
    };

    Kind m_kind = Integer;
    long long m_n = 0;
    CString m_str;                // an identifier or a string
    std::vector<CString> m_items; // the members of a set or the strings of a list
};

// Reads one stored form and keeps the first fault found.
class TReader
{
public:
    TReader(const TPublisher& publisher, const CString& strFolder)
        : m_publisher(publisher), m_strFolder(strFolder)
    {
    }

    // Typed views of a value; each reports a fault and returns false when the kind differs.
    bool ReadInteger(const TPropValue& v, int& n);
    bool ReadBool(const TPropValue& v, bool& b);
    bool ReadString(const TPropValue& v, CString& str);
    bool ReadIdent(const TPropValue& v, CString& str);
    bool ReadEvent(const TPropValue& v, TNotifyEvent& fn);
    // An identifier that names one of the values in names, in any case. Another identifier is a
    // fault whose message is pszUnknown followed by it.
    template <typename T, std::size_t N>
    bool ReadEnum(const TPropValue& v, const std::pair<const char*, T> (&names)[N],
                  const char* pszUnknown, T& value)
    {
        CString str;
        if (!ReadIdent(v, str))
            return false;
        for (const auto& [pszName, named] : names)
            if (SameName(str, pszName))
            {
                value = named;
                return true;
            }
        Fail(pszUnknown + str);
        return false;
    }
    // A file named in the description, as a path that the window system's readers open.
    CString ResolveFile(const CString& strName) const;

    void Fail(const CString& strMessage);
    const CString& Error() const { return m_strError; }
    const TPublisher& Publisher() const { return m_publisher; }
    void SetContext(const CString& strContext) { m_strContext = strContext; }

private:
    const TPublisher& m_publisher;
    CString m_strFolder;
    CString m_strContext;
    CString m_strError;
};

// Creates the components the description lists, owned by and shown on pForm, fills the form's
// published fields and binds its events. Returns an empty text or the message of the first fault.
CString ReadFormDescription(TForm* pForm, const CString& strText, const CString& strFolder);

// Reads the description stored for the form's class: the file ":/forms/<class name>" built into
// the program.
CString ReadStoredForm(TForm* pForm);
