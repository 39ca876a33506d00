#pragma once

#include <string>
#include <string_view>

/// One call for each action that is reported. Tracker events queue up and leave one at a time; some actions also go to
/// the back office. All of it lasts across restarts.
namespace qm::AnaliticsManager {

// Where the player began an action. The interface sets one just before the action, whose report reads and resets it.

/// "house", "ui" or "no_units".
inline std::string trainingOpenSource = "house";
/// "ui", "out_of_Money", "first_deposit" or "payment_action".
inline std::string bankOpenSource = "out_of_Money";
/// "mail", "bookmark", "radar" or "map".
inline std::string attackOpenSource;
/// With "radar": "wild", "detrit" or "city".
inline std::string attackTypeLocation;
/// "ui", "house" or "panel".
inline std::string commandCentreOpenSource;
/// "house" or "mail".
inline std::string recoverOpenSource;
/// 1 when the first-deposit offer opened at the start. Never reset.
inline int paymentActionOpenSource = 0;

/// Chooses the tracker by the player's network, and throws for one that it does not know.
void initialize();
void initializeBackOffice();
/// Forgets everything, at the end of the process or of a test.
void reset();

void buildingUpgrade(bool real, std::string_view name, int level);
void buildingUpgradeCancel(std::string_view name);
void buildingRemove(std::string_view name, int level);
void buildingMove();

void unitsBuy(bool real, std::string_view name, int count);
void unitsCancelTrain(std::string_view name, int count);
void unitsRecoveryTrain(std::string_view name, int count);
void recoverMail();
void recoverHouse();

/// `status` is "activate" or "complete".
void quest(std::string_view questId, std::string_view status, int userLevel, int userId);
/// `type` is "default", "daily" or "global". Reported to the game server.
void questWindowOpen(std::string_view type = "default", std::string_view key = "");
void newGameStartDialog();
void newGameFinishDialog();

/// `typeAttack` is "attack", "spy", "reinforce", "cooperative_attack", "temple_attack" or "cooperative".
void battle(std::string_view typeAttack, std::string_view locationName, int level, int countUnits, int marchTime);
void attackUser(int level, int attackType);
void attackDetrit(int level, int attackType);
void attackWild(int level, int attackType);
void commandCentreOpenEvent();

void connectLoginSever(std::string_view ip, int port);
void connectGameSever(std::string_view ip, int port);
void connectErrorsLoginSever(std::string_view ip, int port);
void connectErrorsGameSever(std::string_view ip, int port);
/// Also writes to the log.
void error(int idError, std::string_view category, std::string_view label);
void warning(int idWarning, std::string_view label);
void internalError(std::string_view text);

void chatMailSend();
void chatSmileSend(std::string_view type);
void allianceChatMailSend();
void ban(std::string_view name);
void banMySelf(std::string_view word);
void blackListAdd(int userId, std::string_view firstName, std::string_view lastName);
void alliance(std::string_view type);

void itemBuy(std::string_view name);
void itemUse(std::string_view name);
void dailyBonusGet();
void paymentEvent(std::string_view status = "ok");

void settings(std::string_view type, int value, int userLevel);
void uiClick(std::string_view name);
void uiWindow(std::string_view nameWindow, std::string_view btnName);
void clickWalker(int id);

} // namespace qm::AnaliticsManager
