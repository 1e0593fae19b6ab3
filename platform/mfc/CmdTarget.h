#pragma once
// Message maps: each class that handles messages keeps a static table of (message, notification,
// control id, handler) rows and a link to its base class's table. Dispatch walks from the most
// derived table to the root, so a class overrides a base row by listing the same message.

#include "platform/win32/WinUser.h"

class CCmdTarget;
class CWnd;

using AFX_PMSG = void (CCmdTarget::*)();

// How a row's handler is called.
enum AfxSig : UINT
{
    AfxSig_end = 0,
    AfxSig_vv,  // void Handler()
    AfxSig_vwl, // void Handler(UINT nID, LPARAM lParam), for WM_SYSCOMMAND
    AfxSig_hv,  // HCURSOR Handler(), for WM_QUERYDRAGICON
    AfxSig_vD,  // void Handler(HDROP hDropInfo), for WM_DROPFILES
};

struct AFX_MSGMAP_ENTRY
{
    UINT nMessage; // WM_COMMAND for commands and notifications
    UINT nCode;    // notification code, 0 for plain commands
    UINT nID;      // control or command id, 0 for window messages
    UINT nSig;     // an AfxSig
    AFX_PMSG pfn;  // AfxSig_vv
    void (CWnd::*pfnSysCommand)(UINT, LPARAM) = nullptr; // AfxSig_vwl
    HCURSOR (CWnd::*pfnQueryIcon)() = nullptr;           // AfxSig_hv
    void (CWnd::*pfnDropFiles)(HDROP) = nullptr;         // AfxSig_vD
};

struct AFX_MSGMAP
{
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

class CCmdTarget
{
public:
    virtual ~CCmdTarget() = default;

    // Runs the handler of a command or control notification; FALSE when no map has a row for it.
    virtual BOOL OnCmdMsg(UINT nID, UINT nCode);

    // The first row, from this class's table down to the root's, that handles the message.
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT nMessage, UINT nCode, UINT nID) const;

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
};

#define DECLARE_MESSAGE_MAP()                                                                      \
protected:                                                                                         \
    static const AFX_MSGMAP* GetThisMessageMap();                                                  \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                     \
    const AFX_MSGMAP* theClass::GetMessageMap() const                                              \
    {                                                                                              \
        return GetThisMessageMap();                                                                \
    }                                                                                              \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                                                \
    {                                                                                              \
        using ThisClass [[maybe_unused]] = theClass;                                               \
        using TheBaseClass = baseClass;                                                            \
        static const AFX_MSGMAP_ENTRY messageEntries[] = {

#define END_MESSAGE_MAP()                                                                          \
    {                                                                                              \
        0, 0, 0, AfxSig_end, nullptr                                                               \
    }                                                                                              \
    }                                                                                              \
    ;                                                                                              \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &messageEntries[0]};   \
    return &messageMap;                                                                            \
    }

#define ON_COMMAND(id, memberFxn)                                                                  \
    {WM_COMMAND, 0, static_cast<UINT>(id), AfxSig_vv, static_cast<AFX_PMSG>(&memberFxn)},

#define ON_CONTROL(code, id, memberFxn)                                                            \
    {WM_COMMAND, static_cast<UINT>(code), static_cast<UINT>(id), AfxSig_vv,                        \
     static_cast<AFX_PMSG>(&memberFxn)},

#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)

#define ON_WM_SYSCOMMAND()                                                                         \
    {WM_SYSCOMMAND, 0,       0,                                                                    \
     AfxSig_vwl,    nullptr, static_cast<void (CWnd::*)(UINT, LPARAM)>(&ThisClass::OnSysCommand)},

#define ON_WM_PAINT()                                                                              \
    {WM_PAINT, 0, 0, AfxSig_vv,                                                                    \
     static_cast<AFX_PMSG>(static_cast<void (CWnd::*)()>(&ThisClass::OnPaint))},

#define ON_WM_QUERYDRAGICON()                                                                      \
    {WM_QUERYDRAGICON,                                                                             \
     0,                                                                                            \
     0,                                                                                            \
     AfxSig_hv,                                                                                    \
     nullptr,                                                                                      \
     nullptr,                                                                                      \
     static_cast<HCURSOR (CWnd::*)()>(&ThisClass::OnQueryDragIcon)},

#define ON_WM_DROPFILES()                                                                          \
    {WM_DROPFILES, 0,       0,       AfxSig_vD,                                                    \
     nullptr,      nullptr, nullptr, static_cast<void (CWnd::*)(HDROP)>(&ThisClass::OnDropFiles)},
