#include "platform/vcl/FormReader.h"

#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/WindowSystem.h"

#include <map>
#include <string>

namespace
{

struct CToken
{
    enum Kind
    {
        End,
        Ident,
        Integer,
        String,
        Symbol
    };
    Kind kind = End;
    CString str;
    long long n = 0;
    int nLine = 1;
};

// Splits a description into names, numbers, strings and single-character symbols.
class CLexer
{
public:
    explicit CLexer(const CString& strText) : m_s(strText.str()) {}

    // Returns false and sets strError on a malformed string or number.
    bool Next(CToken& tok, CString& strError)
    {
        SkipSpace();
        tok = CToken{};
        tok.nLine = m_nLine;
        if (m_i >= m_s.size())
            return true;
        const char c = m_s[m_i];
        if (IsNameStart(c))
        {
            const size_t nStart = m_i;
            while (m_i < m_s.size() &&
                   (IsNameStart(m_s[m_i]) || IsDigit(m_s[m_i]) || m_s[m_i] == '.'))
                ++m_i;
            tok.kind = CToken::Ident;
            tok.str = CString(m_s.substr(nStart, m_i - nStart));
            return true;
        }
        if (IsDigit(c) || c == '-' || c == '$')
            return ReadNumber(tok, strError);
        if (c == '\'' || c == '#')
            return ReadString(tok, strError);
        tok.kind = CToken::Symbol;
        tok.str = CString(c);
        ++m_i;
        return true;
    }

private:
    static bool IsNameStart(char c)
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    }
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    void SkipSpace()
    {
        while (m_i < m_s.size() && static_cast<unsigned char>(m_s[m_i]) <= ' ')
            if (m_s[m_i++] == '\n')
                ++m_nLine;
    }

    bool ReadNumber(CToken& tok, CString& strError)
    {
        bool bNegative = false;
        if (m_s[m_i] == '-')
        {
            bNegative = true;
            ++m_i;
        }
        int nBase = 10;
        if (m_i < m_s.size() && m_s[m_i] == '$')
        {
            nBase = 16;
            ++m_i;
        }
        long long n = 0;
        size_t nDigits = 0;
        for (; m_i < m_s.size(); ++m_i, ++nDigits)
        {
            const char c = m_s[m_i];
            int d = -1;
            if (IsDigit(c))
                d = c - '0';
            else if (nBase == 16 && c >= 'A' && c <= 'F')
                d = c - 'A' + 10;
            else if (nBase == 16 && c >= 'a' && c <= 'f')
                d = c - 'a' + 10;
            if (d < 0)
                break;
            if (n > (0x7FFFFFFFFFFFLL))
            {
                strError = "número demasiado grande";
                return false;
            }
            n = n * nBase + d;
        }
        if (nDigits == 0)
        {
            strError = "número mal escrito";
            return false;
        }
        tok.kind = CToken::Integer;
        tok.n = bNegative ? -n : n;
        return true;
    }

    // 'text' with '' for a quote, and #n for the character n, in any sequence.
    bool ReadString(CToken& tok, CString& strError)
    {
        std::string out;
        while (m_i < m_s.size() && (m_s[m_i] == '\'' || m_s[m_i] == '#'))
        {
            if (m_s[m_i] == '#')
            {
                ++m_i;
                int n = 0;
                size_t nDigits = 0;
                for (; m_i < m_s.size() && IsDigit(m_s[m_i]) && nDigits < 4; ++m_i, ++nDigits)
                    n = n * 10 + (m_s[m_i] - '0');
                if (nDigits == 0 || n > 255)
                {
                    strError = "carácter mal escrito";
                    return false;
                }
                out += static_cast<char>(n);
                continue;
            }
            ++m_i;
            for (;;)
            {
                if (m_i >= m_s.size() || m_s[m_i] == '\n' || m_s[m_i] == '\r')
                {
                    strError = "texto sin cerrar";
                    return false;
                }
                if (m_s[m_i] == '\'')
                {
                    if (m_i + 1 < m_s.size() && m_s[m_i + 1] == '\'')
                    {
                        out += '\'';
                        m_i += 2;
                        continue;
                    }
                    ++m_i;
                    break;
                }
                out += m_s[m_i++];
            }
        }
        tok.kind = CToken::String;
        tok.str = CString(std::move(out));
        return true;
    }

    const std::string& m_s;
    size_t m_i = 0;
    int m_nLine = 1;
};

// The component classes a description may create, by name in capitals.
using TComponentFactory = TComponent* (*)(TComponent* pOwner);
const std::map<std::string, TComponentFactory>& Registry()
{
    static const std::map<std::string, TComponentFactory> registry = {
        {"TSHAPE", [](TComponent* pOwner) -> TComponent* { return new TShape(pOwner); }},
        {"TIMAGE", [](TComponent* pOwner) -> TComponent* { return new TImage(pOwner); }},
        {"TLABEL", [](TComponent* pOwner) -> TComponent* { return new TLabel(pOwner); }},
        {"TTIMER", [](TComponent* pOwner) -> TComponent* { return new TTimer(pOwner); }},
    };
    return registry;
}

std::string Upper(const CString& str)
{
    std::string s = str.str();
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 32);
    return s;
}

// Reads a description from the top: one object, the form, with its properties and children.
class CParser
{
public:
    CParser(const CString& strText, TForm* pForm, TReader& reader)
        : m_lexer(strText), m_pForm(pForm), m_reader(reader)
    {
    }

    CString Parse()
    {
        Advance();
        ParseObject(nullptr);
        if (m_strError.IsEmpty() && m_tok.kind != CToken::End)
            Fail("texto de más tras el final del formulario");
        if (m_strError.IsEmpty())
            for (TComponent* p : m_loaded)
                p->Loaded();
        return m_strError;
    }

private:
    void Fail(const CString& strMessage)
    {
        if (m_strError.IsEmpty())
            m_strError.Format("Error al leer el formulario, línea %d: %s", m_tok.nLine,
                              strMessage.GetString());
    }
    bool Ok() const { return m_strError.IsEmpty() && m_reader.Error().IsEmpty(); }

    void Advance()
    {
        CString strError;
        if (!m_lexer.Next(m_tok, strError))
            Fail(strError);
    }
    bool IsSymbol(char c) const { return m_tok.kind == CToken::Symbol && m_tok.str == CString(c); }
    bool IsWord(const char* psz) const
    {
        return m_tok.kind == CToken::Ident && SameName(m_tok.str, psz);
    }
    bool Expect(char c)
    {
        if (!IsSymbol(c))
        {
            CString str;
            str.Format("se esperaba '%c'", c);
            Fail(str);
            return false;
        }
        Advance();
        return true;
    }

    // object Name: Class  properties  children  end
    void ParseObject(TComponent* pParentObject)
    {
        if (!IsWord("object"))
            return Fail("se esperaba 'object'");
        Advance();
        if (m_tok.kind != CToken::Ident)
            return Fail("se esperaba el nombre del componente");
        const CString strName = m_tok.str;
        Advance();
        if (!Expect(':'))
            return;
        if (m_tok.kind != CToken::Ident)
            return Fail("se esperaba la clase del componente");
        const CString strClass = m_tok.str;
        Advance();

        TComponent* pObject = Create(pParentObject, strName, strClass);
        if (!pObject)
            return;
        while (Ok() && !IsWord("end"))
        {
            if (m_tok.kind == CToken::End)
                return Fail("falta 'end' de " + strName);
            if (IsWord("object"))
                ParseObject(pObject);
            else
                ParseProperty(pObject);
        }
        if (!m_reader.Error().IsEmpty())
            Fail(m_reader.Error());
        if (Ok())
            Advance();
    }

    TComponent* Create(TComponent* pParentObject, const CString& strName, const CString& strClass)
    {
        if (!pParentObject)
        {
            if (!SameName(strClass, m_pForm->ClassName()))
            {
                Fail("el formulario es de la clase " + strClass + ", no " + m_pForm->ClassName());
                return nullptr;
            }
            m_pForm->SetName(strName);
            m_loaded.push_back(m_pForm);
            return m_pForm;
        }
        if (pParentObject != m_pForm)
        {
            Fail(strName + " está dentro de otro componente");
            return nullptr;
        }
        const auto it = Registry().find(Upper(strClass));
        if (it == Registry().end())
        {
            Fail("clase desconocida " + strClass);
            return nullptr;
        }
        TComponent* pObject = it->second(m_pForm);
        pObject->SetName(strName);
        if (auto* pControl = dynamic_cast<TControl*>(pObject))
            pControl->SetParent(m_pForm);
        if (m_reader.Publisher().SetField(strName, pObject) < 0)
        {
            Fail("el campo " + strName + " no es de la clase " + strClass);
            return nullptr;
        }
        m_loaded.push_back(pObject);
        return pObject;
    }

    void ParseProperty(TComponent* pObject)
    {
        if (m_tok.kind != CToken::Ident)
            return Fail("se esperaba una propiedad");
        const CString strProperty = m_tok.str;
        Advance();
        if (!Expect('='))
            return;
        TPropValue value;
        if (!ParseValue(value))
            return;
        m_reader.SetContext(pObject->GetName() + "." + strProperty);
        if (!pObject->SetProperty(strProperty, value, m_reader))
            Fail("la propiedad " + pObject->GetName() + "." + strProperty + " no existe");
    }

    bool ParseValue(TPropValue& value)
    {
        switch (m_tok.kind)
        {
        case CToken::Integer:
            value.m_kind = TPropValue::Integer;
            value.m_n = m_tok.n;
            Advance();
            return Ok();
        case CToken::Ident:
            value.m_kind = TPropValue::Ident;
            value.m_str = m_tok.str;
            Advance();
            return Ok();
        case CToken::String:
            // 'first part' + 'second part' continues a long text on the next line.
            value.m_kind = TPropValue::String;
            value.m_str = m_tok.str;
            Advance();
            while (Ok() && IsSymbol('+'))
            {
                Advance();
                if (m_tok.kind != CToken::String)
                {
                    Fail("se esperaba un texto tras '+'");
                    return false;
                }
                value.m_str += m_tok.str;
                Advance();
            }
            return Ok();
        default:
            break;
        }
        if (IsSymbol('['))
        {
            value.m_kind = TPropValue::Set;
            Advance();
            while (Ok() && !IsSymbol(']'))
            {
                if (m_tok.kind != CToken::Ident)
                {
                    Fail("se esperaba un elemento del conjunto");
                    return false;
                }
                value.m_items.push_back(m_tok.str);
                Advance();
                if (IsSymbol(','))
                    Advance();
                else if (!IsSymbol(']'))
                {
                    Fail("se esperaba ']'");
                    return false;
                }
            }
            Advance();
            return Ok();
        }
        if (IsSymbol('('))
        {
            value.m_kind = TPropValue::List;
            Advance();
            while (Ok() && m_tok.kind == CToken::String)
            {
                value.m_items.push_back(m_tok.str);
                Advance();
            }
            return Expect(')') && Ok();
        }
        Fail("valor no válido");
        return false;
    }

    CLexer m_lexer;
    CToken m_tok;
    TForm* m_pForm;
    TReader& m_reader;
    CString m_strError;
    std::vector<TComponent*> m_loaded;
};

} // namespace

bool TReader::ReadInteger(const TPropValue& v, int& n)
{
    if (v.m_kind != TPropValue::Integer || v.m_n < INT32_MIN || v.m_n > INT32_MAX)
    {
        Fail("se esperaba un número entero");
        return false;
    }
    n = static_cast<int>(v.m_n);
    return true;
}

bool TReader::ReadBool(const TPropValue& v, bool& b)
{
    if (v.m_kind == TPropValue::Ident && (SameName(v.m_str, "True") || SameName(v.m_str, "False")))
    {
        b = SameName(v.m_str, "True");
        return true;
    }
    Fail("se esperaba True o False");
    return false;
}

bool TReader::ReadString(const TPropValue& v, CString& str)
{
    if (v.m_kind != TPropValue::String)
    {
        Fail("se esperaba un texto");
        return false;
    }
    str = v.m_str;
    return true;
}

bool TReader::ReadIdent(const TPropValue& v, CString& str)
{
    if (v.m_kind != TPropValue::Ident)
    {
        Fail("se esperaba un nombre");
        return false;
    }
    str = v.m_str;
    return true;
}

bool TReader::ReadEvent(const TPropValue& v, TNotifyEvent& fn)
{
    CString strMethod;
    if (!ReadIdent(v, strMethod))
        return false;
    TNotifyEvent found = m_publisher.FindMethod(strMethod);
    if (!found)
    {
        Fail("no existe el método " + strMethod);
        return false;
    }
    fn = std::move(found);
    return true;
}

CString TReader::ResolveFile(const CString& strName) const
{
    if (strName.IsEmpty() || strName[0] == '/' || strName[0] == ':' || m_strFolder.IsEmpty())
        return strName;
    return m_strFolder + "/" + strName;
}

void TReader::Fail(const CString& strMessage)
{
    if (m_strError.IsEmpty())
        m_strError = m_strContext.IsEmpty() ? strMessage : m_strContext + ": " + strMessage;
}

// A folder name read as the form's text fails at its first line, so a swap cannot pass unseen.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
CString ReadFormDescription(TForm* pForm, const CString& strText, const CString& strFolder)
{
    TPublisher publisher;
    pForm->DeclarePublished(publisher);
    TReader reader(publisher, strFolder);
    return CParser(strText, pForm, reader).Parse();
}

CString ReadStoredForm(TForm* pForm)
{
    std::string bytes;
    if (!ReadStoredFile(":/forms/" + pForm->ClassName(), bytes))
        return "No se encuentra el formulario guardado de la clase " + pForm->ClassName();
    return ReadFormDescription(pForm, CString(std::move(bytes)), ":/forms");
}
