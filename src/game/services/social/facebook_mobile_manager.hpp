#pragma once

#include "platform/base/object.hpp"
#include "platform/runtime/device/facebook_sdk.hpp"

namespace qm {

class Server;

/// Links the game account to a Facebook account, and moves the device to the account that is linked to one, by
/// replacing its identity and restarting. This base has the server's side; without an SDK no session ever opens.
class FacebookMobileManager : public Object {
public:
    /// Made on first use, and kept across restarts.
    static FacebookMobileManager& instance();
    /// Drops it, at the end of the process or of a test.
    static void reset();

    /// A session opened, or the server confirmed the link.
    Signal<> complete;
    /// The session closed or did not open, or the player logged out.
    Signal<> cancel;

    virtual void initialiseApp() {}
    virtual void publishInstall() {}
    virtual void login() {}
    /// Also returns the device to its own account, through a restart.
    virtual void logout() {}
    virtual bool isSessionOpen() const { return false; }

    /// Empty without a session.
    const std::string& facebookId() const { return _facebookId; }
    const std::string& userName() const { return _userName; }

    void initializeServer(Ref<Server> server);
    void finalizeServer();

protected:
    /// Covers a request until its reply, or the server's refusal.
    void openWaitDialog();

    std::string _facebookId;
    std::string _userName;
    std::string _firstName;
    std::string _lastName;
    Ref<Server> _server;

private:
    /// Asks the player whether to leave this account; "no" logs out.
    void askToSwitch(std::string description, void (FacebookMobileManager::*onYes)());
    void restoreLinkedAccount();
    void switchTo(const std::string& loginId);
    void startNewAccount();
    void closeWaitDialog();

    Scope _serverLink;
    bool _waiting = false;
};

/// The sessions of the device's Facebook SDK.
class FacebookMobileManagerQuorix final : public FacebookMobileManager {
public:
    void initialiseApp() override;
    void publishInstall() override;
    void login() override;
    void logout() override;
    bool isSessionOpen() const override;

protected:
    void onCreate() override;

private:
    void onSessionOpened(const std::optional<FacebookUser>& user);
    void onOpenFailed();
    void onSessionClosed();
    void forgetUser();

    bool _loginByRequest = false;
};

} // namespace qm
