/*
 * Builds complete HTML documents from a constant table of texts. sitePage strips the base path
 * from the request path, turns the language into a column number, finds the row for what remains
 * and writes its title and paragraphs, escaped. links then adds a footer leading to the other rows
 * in the same language. That column number ties kLangs to the texts of each row, so both must keep
 * the same order. Calls share only constant data.
 */
#include "server/site_pages.h"

#include <array>
#include <cstring>

#include "server/protocol.h"
#include "server/util.h"

namespace wm::server {

namespace {

// The position here is the column in each row of kPages: "ja" is 3. Position 0 is also the
// fallback for an unknown language. The names go unescaped into the lang attribute and the links,
// so they must stay plain language tags.
constexpr std::array<const char*, 5> kLangs = {"en", "zh-TW", "zh-CN", "ja", "ko"};

// One page in one language, as plain text: markup written here would be escaped and shown
// literally.
struct Text {
  const char* title;
  // Entries left out of the initializer become null, and sitePage skips them. A page with more
  // than four paragraphs needs a larger array.
  const char* body[4];  // paragraphs; unused ones are null
};

// One row per page, one column per language in kLangs' order.
struct Page {
  // What follows the base path: empty for the home page, otherwise starting with "/". It must not
  // end in "/", because sitePage removes that from the request before comparing.
  const char* path;
  // Must have as many columns as kLangs. A column left out would have a null title, which
  // htmlEscape cannot take.
  Text text[5];
};

// A new row is enough to add a page: sitePage finds it and links lists it, in the order of the
// rows. Neighbouring string pieces are joined into one paragraph and a comma starts the next, so a
// forgotten comma merges two paragraphs without an error.
const Page kPages[] = {
    {"",
     {{"Waymarket",
       {"Waymarket is a trading game for Linux desktops. Your carriages travel between thirty villages, buy "
        "and sell by the rules you set, hire guards in the taverns and help the villages grow.",
        "The game plays offline. An account on this server keeps a copy of your saved game, so that you can "
        "go on playing on another computer."}},
      {"Waymarket",
       {"Waymarket 是一款 Linux "
        "桌面上的貿易遊戲。你的馬車往來三十個村莊，依你訂的規則買賣，在酒館雇用護衛，幫助村莊成長。",
        "遊戲可離線遊玩。在此伺服器上的帳號會保存你的存檔副本，讓你能在另一台電腦上繼續遊戲。"}},
      {"Waymarket",
       {"Waymarket 是一款 Linux "
        "桌面上的贸易游戏。你的马车往来三十个村庄，按你定的规则买卖，在酒馆雇用护卫，帮助村庄成长。",
        "游戏可离线游玩。在此服务器上的账号会保存你的存档副本，让你能在另一台电脑上继续游戏。"}},
      {"Waymarket",
       {"Waymarket は Linux "
        "デスクトップ向けの交易ゲームです。馬車が三十の村を行き来し、あなたが決めたルールで売り買いし、"
        "酒場で護衛を雇い、村の発展を助けます。",
        "ゲームはオフラインで遊べます。このサーバーのアカウントはセーブデータの写しを保管するので、別のコンピ"
        "ューターでも続きを"
        "遊べます。"}},
      {"Waymarket",
       {"Waymarket은 Linux 데스크톱용 무역 게임입니다. 마차가 서른 개의 마을을 오가며 정한 규칙대로 "
        "사고팔고, 선술집에서 "
        "호위를 고용하고, 마을의 성장을 돕습니다.",
        "게임은 오프라인으로 즐길 수 있습니다. 이 서버의 계정은 저장 데이터의 사본을 보관하므로 다른 "
        "컴퓨터에서도 이어서 할 수 "
        "있습니다."}}}},
    {"/eula",
     {{"Terms of use",
       {"You may play Waymarket free of charge. An account belongs to one player: do not share it, and do "
        "not use it to disturb this server or other players.",
        "The copy of your game kept on this server follows the one on your computer; the server may refuse "
        "a record it cannot read.",
        "The game and this server come without any warranty; we are not liable for lost progress. An "
        "account that abuses the server may be closed."}},
      {"使用條款",
       {"你可以免費遊玩 Waymarket。一個帳號屬於一位玩家：請勿共用，也不要用它干擾此伺服器或其他玩家。",
        "此伺服器保存的遊戲副本以你電腦上的存檔為準；伺服器可能拒絕無法讀取的紀錄。",
        "遊戲與此伺服器不附任何擔保；進度遺失恕不負責。濫用伺服器的帳號可能被關閉。"}},
      {"使用条款",
       {"你可以免费游玩 Waymarket。一个账号属于一位玩家：请勿共用，也不要用它干扰此服务器或其他玩家。",
        "此服务器保存的游戏副本以你电脑上的存档为准；服务器可能拒绝无法读取的记录。",
        "游戏与此服务器不附任何担保；进度丢失恕不负责。滥用服务器的账号可能被关闭。"}},
      {"利用規約",
       {"Waymarket "
        "は無料で遊べます。アカウントは一人のプレイヤーのものです。共有したり、このサーバーや他のプレイヤーの"
        "妨げに使ったりしないでください。",
        "このサーバーに保管されるゲームの写しは、あなたのコンピューターのセーブに従います。読めない記録はサー"
        "バーが受け付けない"
        "ことがあります。",
        "ゲームとこのサーバーは無保証です。進行の消失について責任を負いません。サーバーを乱用するアカウントは"
        "停止されることが"
        "あります。"}},
      {"이용 약관",
       {"Waymarket은 무료로 즐길 수 있습니다. 계정은 한 명의 플레이어의 것입니다. 공유하지 말고, 이 서버나 "
        "다른 플레이어를 "
        "방해하는 데 쓰지 마세요.",
        "이 서버에 보관되는 게임 사본은 컴퓨터의 저장 데이터를 따릅니다. 읽을 수 없는 기록은 서버가 거부할 "
        "수 있습니다.",
        "게임과 이 서버는 어떠한 보증도 없이 제공됩니다. 진행 손실에 대해 책임지지 않습니다. 서버를 악용하는 "
        "계정은 닫힐 수 "
        "있습니다."}}}},
    {"/privacy",
     {{"Privacy notice",
       {"For each account this server keeps: the e-mail address you log in with, a digest of your password "
        "(never the password itself), your nickname, the details the game sends about your computer "
        "(device name and id, system and game version, language) and your saved game with its time.",
        "They serve only to log you in, to keep your game and to send the account's e-mails (verification, "
        "new password, account deletion). Nothing is sold or shared.",
        "To remove everything, ask for the account's deletion on the game's account sheet and open the link "
        "of the e-mail that follows: the account and its saved game are deleted."}},
      {"隱私權聲明",
       {"此伺服器為每個帳號保存：登入用的電子郵件地址、密碼的摘要（絕不保存密碼本身）、暱稱、遊戲傳送的電腦資"
        "訊（裝置名稱與 ID、"
        "系統與遊戲版本、語言），以及你的存檔與其時間。",
        "這些資料只用於登入、保存遊戲與寄送帳號郵件（驗證、新密碼、刪除帳號），不會出售或分享。",
        "若要全部刪除，請在遊戲的帳號頁申請刪除帳號，並打開隨後郵件中的連結：帳號與存檔將被刪除。"}},
      {"隐私声明",
       {"此服务器为每个账号保存：登录用的电子邮件地址、密码的摘要（绝不保存密码本身）、昵称、游戏发送的电脑信"
        "息（设备名称与 ID、"
        "系统与游戏版本、语言），以及你的存档与其时间。",
        "这些数据只用于登录、保存游戏与发送账号邮件（验证、新密码、删除账号），不会出售或分享。",
        "若要全部删除，请在游戏的账号页申请删除账号，并打开随后邮件中的链接：账号与存档将被删除。"}},
      {"プライバシーについて",
       {"このサーバーはアカウントごとに次を保管します：ログインに使うメールアドレス、パスワードのダイジェスト"
        "（パスワード"
        "そのものは保管しません）、ニックネーム、ゲームが送るコンピューターの情報（デバイス名と "
        "ID、システムとゲームの"
        "バージョン、言語）、そしてセーブデータとその時刻。",
        "これらはログイン、ゲームの保管、アカウントのメール（認証、新しいパスワード、アカウント削除）の送信に"
        "だけ使います。"
        "売ったり共有したりしません。",
        "すべてを消すには、ゲームのアカウント画面で削除を申し込み、届いたメールのリンクを開いてください。アカ"
        "ウントとセーブ"
        "データが削除されます。"}},
      {"개인정보 안내",
       {"이 서버는 계정마다 다음을 보관합니다: 로그인에 쓰는 이메일 주소, 비밀번호의 다이제스트(비밀번호 "
        "자체는 보관하지 않음), "
        "닉네임, 게임이 보내는 컴퓨터 정보(기기 이름과 ID, 시스템과 게임 버전, 언어), 그리고 저장 데이터와 "
        "그 시각.",
        "이 정보는 로그인, 게임 보관, 계정 이메일(인증, 새 비밀번호, 계정 삭제) 발송에만 쓰입니다. "
        "판매하거나 공유하지 "
        "않습니다.",
        "모두 지우려면 게임의 계정 화면에서 삭제를 요청하고, 이어서 오는 이메일의 링크를 여세요. 계정과 저장 "
        "데이터가 "
        "삭제됩니다."}}}},
    {"/help_translate",
     {{"Help translate",
       {"The game's texts exist in English, Traditional Chinese, Simplified Chinese, Japanese and Korean. "
        "They live in the game's sources, one file per language (assets/Localization/en.json and its "
        "siblings), each line a key and its text.",
        "To correct a text, change it in a copy of that language's file; to add a language, translate a copy "
        "of en.json. Keep every key and every marker such as {[0]} as it is, and offer the file to the "
        "project."}},
      {"協助翻譯",
       {"遊戲文字有英文、繁體中文、簡體中文、日文與韓文。它們位於遊戲原始碼中，每種語言一個檔案（assets/"
        "Localization/en.json "
        "等），每行是一個鍵與其文字。",
        "要修正文字，請在該語言檔案的副本中修改；要新增語言，請翻譯 en.json 的副本。保留每個鍵與 {[0]} "
        "之類的標記原樣，"
        "並將檔案提供給專案。"}},
      {"协助翻译",
       {"游戏文字有英文、繁体中文、简体中文、日文与韩文。它们位于游戏源代码中，每种语言一个文件（assets/"
        "Localization/en.json "
        "等），每行是一个键与其文字。",
        "要修正文字，请在该语言文件的副本中修改；要新增语言，请翻译 en.json 的副本。保留每个键与 {[0]} "
        "之类的标记原样，"
        "并将文件提供给项目。"}},
      {"翻訳に協力する",
       {"ゲームのテキストは英語、繁体字中国語、簡体字中国語、日本語、韓国語で用意されています。ゲームのソース"
        "に言語ごとに一つの"
        "ファイル（assets/Localization/en.json など）があり、各行がキーとそのテキストです。",
        "テキストを直すにはその言語のファイルの写しを書き換え、言語を加えるには en.json "
        "の写しを翻訳してください。キーと {[0]} "
        "のような印はそのまま残し、ファイルをプロジェクトに提供してください。"}},
      {"번역 돕기",
       {"게임의 텍스트는 영어, 번체 중국어, 간체 중국어, 일본어, 한국어로 준비되어 있습니다. 게임 소스에 "
        "언어마다 하나의 파일"
        "(assets/Localization/en.json 등)이 있고, 각 줄은 키와 그 텍스트입니다.",
        "텍스트를 고치려면 그 언어 파일의 사본을 수정하고, 언어를 더하려면 en.json의 사본을 번역하세요. 키와 "
        "{[0]} 같은 표시는 "
        "그대로 두고 파일을 프로젝트에 제공해 주세요."}}}},
};

// The other pages' titles, for the links at the bottom of each page.
std::string links(size_t lang, const char* current) {
  std::string out = "<p>";
  // The separator goes before each link but the first one written. The row number would not do, as
  // the first row is skipped on the home page.
  bool first = true;
  for (const Page& p : kPages) {
    // Compares the characters, not the pointers; a page does not link to itself.
    if (std::strcmp(p.path, current) == 0) continue;
    if (!first) out += " &middot; ";
    first = false;
    // With the base path "/game", the terms in Japanese become "/game/eula?lang=ja", and the home
    // page, whose path is empty, "/game?lang=ja". Only the title needs escaping; the other parts
    // are constants from the code.
    out += "<a href=\"" + std::string(protocol::kBasePath) + p.path + "?lang=" + kLangs[lang] + "\">" +
           htmlEscape(p.text[lang].title) + "</a>";
  }
  return out + "</p>";
}

}  // namespace

// "/game/eula/" leaves "/eula/", then "/eula", which matches the second row. The path must come
// without its query, since the rest is compared whole and with case.
std::optional<SitePage> sitePage(const std::string& path, const std::string& lang) {
  const std::string base = protocol::kBasePath;
  // A path shorter than the base simply compares unequal. "/gamex" passes this test, but its rest
  // "x" matches no row.
  if (path.compare(0, base.size(), base) != 0) return std::nullopt;
  std::string rest = path.substr(base.size());
  // Removes a single slash: "/game/" is the home page, while "/game//" leaves "/" and finds
  // nothing.
  if (!rest.empty() && rest.back() == '/') rest.pop_back();
  // Stays 0, English, unless a name matches exactly; "zh" or "EN" therefore gives English.
  size_t li = 0;
  for (size_t i = 0; i < kLangs.size(); ++i)
    if (lang == kLangs[i]) li = i;
  for (const Page& p : kPages) {
    if (rest != p.path) continue;
    const Text& t = p.text[li];
    std::string html = std::string("<!DOCTYPE html><html lang=\"") + kLangs[li] +
                       "\"><head><meta charset=\"utf-8\"><title>" + htmlEscape(t.title) +
                       "</title></head><body><h1>" + htmlEscape(t.title) + "</h1>";
    // Unused paragraphs are null and must not reach htmlEscape.
    for (const char* para : t.body)
      if (para) html += "<p>" + htmlEscape(para) + "</p>";
    // Passes the column in use, so a reader who follows the links keeps the language.
    html += links(li, p.path) + "</body></html>";
    // Reports the language really used: a request for "fr" comes back as "en".
    return SitePage{kLangs[li], std::move(html)};
  }
  return std::nullopt;
}

}  // namespace wm::server
