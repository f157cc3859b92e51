#!/usr/bin/env python3
"""Write the three privacy lists from the publisher's settings file.

    python3 tools/make_privacy.py                 # content/resources/隐私政策清单文本/, the desktop and browser lists
    python3 tools/make_privacy.py --check         # exit 1 when the committed lists are not what this writes
    python3 tools/make_privacy.py --target android --publisher FILE --out DIR
                                                  # the Android package's lists (run by its packaging)

The settings file (tools/privacy/publisher.json is this project's own) is JSON:

    {
      "publisher": "who publishes the app",
      "contact": "how a parent reaches them",
      "personalised_ads_off": true,
      "sdks": [{"name": "...", "company": "...", "policy": "https://...",
                "data": [{"kind": "设备信息", "items": "...", "purpose": "...", "when": "..."}]}],
      "permissions": [{"name": "INTERNET", "label": "访问网络", "purpose": "...", "when": "...",
                       "asked": false}]
    }

`sdks` lists every third-party SDK the Android app includes and what each takes; `permissions` every
permission the Android app's manifest asks for (`asked`: whether the system asks the user first). An empty
list means none. A file with an empty text, a missing or unknown key, a 【…】 left in, or personalised ads
not switched off is refused: a store reviewer reads these lists, and a parent relies on them.

The desktop and browser builds carry no third-party SDK and ask for no permission, whatever the file lists:
their lists say so and take only the publisher's name and contact from it. The Android lists carry only
characters the game's font has (content/fonts/mythquiz.ttf); a publisher's name it lacks is refused too.
"""

import argparse
import json
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
PUBLISHER = ROOT / "tools" / "privacy" / "publisher.json"
CONTENT_LISTS = ROOT / "content" / "resources" / "隐私政策清单文本"

PERSONAL = "个人信息收集.txt"
PERMISSIONS = "权限清单.txt"
SHARED = "第三方共享个人信息清单.txt"

TOP_KEYS = {"publisher": str, "contact": str, "personalised_ads_off": bool, "sdks": list, "permissions": list}
SDK_KEYS = {"name": str, "company": str, "policy": str, "data": list}
DATA_KEYS = {"kind": str, "items": str, "purpose": str, "when": str}
PERMISSION_KEYS = {"name": str, "label": str, "purpose": str, "when": str, "asked": bool}

READ_TOGETHER = "请家长与孩子一起阅读。"
KEPT_ON_DEVICE = """为了下次打开时接着玩，游戏只在本设备上保存它自己的几项设置：
· 哪些玩法已经解锁；
· 奖励宝箱是否已经出现过；
· 声音是开着还是关着。
这些内容不含个人信息，只留在本设备上，不上传，也不提供给任何人。"""
GAME_ITSELF = "不需要注册或登录，不读取通讯录、照片、位置等信息。游戏本身不联网，也不上传任何数据。"
EMBEDDING_SITE = "如果网页版被放在别的网站里，那个网站可能自己展示广告，请看那个网站的隐私说明。"


class PublisherError(Exception):
    pass


def _check_fields(value, keys, where, problems):
    if not isinstance(value, dict):
        problems.append(f"{where} is not an object")
        return
    for key in sorted(set(value) - set(keys)):
        problems.append(f"{where}.{key} is not a field of the file")
    for key, kind in keys.items():
        name = f"{where}.{key}" if where else key
        if key not in value:
            problems.append(f"field {name} is missing")
            continue
        v = value[key]
        if not isinstance(v, kind):
            problems.append(f"field {name} must be {kind.__name__}")
        elif kind is str and not v.strip():
            problems.append(f"field {name} is empty")
        elif kind is str and "【" in v:
            problems.append(f"field {name} still holds a 【…】 place to fill in")


def validate(publisher):
    """The problems of a settings file, one text each; none when it can be packaged."""
    problems = []
    if not isinstance(publisher, dict):
        return ["the file is not a JSON object"]
    _check_fields(publisher, TOP_KEYS, "", problems)
    if publisher.get("personalised_ads_off") is False:
        problems.append("field personalised_ads_off is false: a children's game shows no personalised ads")
    for i, sdk in enumerate(publisher.get("sdks") or []):
        _check_fields(sdk, SDK_KEYS, f"sdks[{i}]", problems)
        if isinstance(sdk, dict) and isinstance(sdk.get("data"), list):
            if not sdk["data"]:
                problems.append(f"field sdks[{i}].data is empty: list what the SDK takes")
            for j, data in enumerate(sdk["data"]):
                _check_fields(data, DATA_KEYS, f"sdks[{i}].data[{j}]", problems)
    for i, permission in enumerate(publisher.get("permissions") or []):
        _check_fields(permission, PERMISSION_KEYS, f"permissions[{i}]", problems)
    return problems


def load(path):
    try:
        publisher = json.loads(Path(path).read_text(encoding="utf-8"))
    except (OSError, ValueError) as e:
        raise PublisherError(f"{path}: {e}")
    problems = validate(publisher)
    if problems:
        raise PublisherError("\n".join(f"{path}: {p}" for p in problems))
    return publisher


def _ask(p):
    return f"如有疑问，请联系{p['publisher']}。联系方式：{p['contact']}"


def _page(title, *parts):
    return "\n\n".join((title, READ_TOGETHER) + parts) + "\n"


def desktop_lists(p):
    """The desktop and browser builds: no third-party SDK, no permission, nothing sent anywhere."""
    personal = _page(
        "个人信息收集清单",
        "先说最要紧的：这个游戏的电脑版和网页版不收集任何个人信息，也不把任何信息发送到别处。",
        "一、游戏本身\n" + GAME_ITSELF
        + "网页版从网站下载到浏览器里运行，下载时网站留下的访问记录，请看那个网站的隐私说明。",
        "二、保存在本设备上的内容\n" + KEPT_ON_DEVICE + "网页版把它们保存在浏览器里。",
        "三、广告\n电脑版和网页版没有接入任何第三方SDK，也没有真实的广告，所以也没有个性化广告。"
        "“看视频”时出现的只是一段示意画面，不联网，也不收集信息。" + EMBEDDING_SITE,
        "四、如何删除\n游戏没有收集个人信息，所以没有需要找人删除的信息。保存在本设备上的几项设置："
        "电脑版删掉存档文件夹（Linux上通常是 ~/.local/share/mythquiz）就会删除；"
        "网页版在浏览器的设置里清除本网站的数据就会删除。",
        _ask(p))
    permissions = _page(
        "权限清单",
        "电脑版和网页版不申请任何权限：不用摄像头、麦克风和位置，也不读你的文件。"
        "游戏只在自己的存储空间里保存几项设置（网页版保存在浏览器里），不需要别的权限。",
        _ask(p))
    shared = _page(
        "第三方共享信息清单",
        "电脑版和网页版没有接入任何第三方SDK，不向任何第三方提供信息。" + EMBEDDING_SITE,
        _ask(p))
    return {PERSONAL: personal, PERMISSIONS: permissions, SHARED: shared}


def _switching_off(permissions):
    """How a parent switches the permissions off: only those the system asks for have a switch everywhere."""
    asked = [m for m in permissions if m["asked"]]
    granted = [m for m in permissions if not m["asked"]]
    lines = ["如何关闭："]
    if asked:
        lines.append("· 系统询问的权限（" + "、".join(m["label"] for m in asked) + "）：询问时选择“拒绝”，"
                     "或以后在手机的“设置—应用—权限”中关闭。拒绝或关闭后，游戏照常可以玩，进度也不会丢。")
    if granted:
        it = "它" if len(granted) == 1 else "它们"
        lines.append("· 安装时授予的权限（" + "、".join(m["label"] for m in granted) + "）：系统不会询问，"
                     f"很多手机上也没有关闭{it}的开关；不想让本应用使用{it}，可以卸载本应用。")
    return "\n".join(lines)


def android_lists(p):
    """The Android build: what the publisher's file lists, the game's own part first."""
    sdks, permissions = p["sdks"], p["permissions"]
    names = "、".join(s["name"] for s in sdks)
    # What the third parties take, by the kinds the publisher's file names: a parent reads all of them up front.
    kinds = "、".join(dict.fromkeys(d["kind"] for s in sdks for d in s["data"]))
    asked = [m for m in permissions if m["asked"]]
    if sdks:
        headline = (f"先说最要紧的：游戏本身不收集任何个人信息。游戏里的广告由第三方提供，这些第三方会收集{kinds}，"
                    "收集什么、为什么收集，请看《第三方共享信息清单》。")
        ads = (f"三、广告\n本应用接入了{len(sdks)}个第三方SDK：{names}。它们直接在本设备上收集{kinds}，"
               "游戏本身不经手；它们用到的手机权限列在《权限清单》中。\n"
               "本游戏是给孩子玩的，已关闭个性化广告：广告不会按孩子的喜好或使用记录来挑选。")
        delete = ("四、如何删除\n· 卸载本应用，或在手机的“设置—应用”里清除本应用的数据，游戏保存的几项设置就会一并删除。\n"
                  f"· 第三方收集的信息：监护人可以联系{p['publisher']}要求删除，"
                  "也可以按各第三方隐私政策里写的方式直接联系第三方。")
    else:
        headline = "先说最要紧的：这个应用不收集任何个人信息，也没有接入任何第三方SDK。"
        ads = "三、广告\n本应用没有接入任何第三方SDK，不展示第三方的广告，所以也没有个性化广告。"
        delete = ("四、如何删除\n应用没有收集个人信息，所以没有需要找人删除的信息。卸载本应用，"
                  "或在手机的“设置—应用”里清除本应用的数据，游戏保存的几项设置就会一并删除。")
    personal = _page("个人信息收集清单", headline, "一、游戏本身\n" + GAME_ITSELF,
                     "二、保存在本设备上的内容\n" + KEPT_ON_DEVICE, ads, delete, _ask(p))

    if permissions:
        entries = []
        for i, m in enumerate(permissions, 1):
            how = ("系统会先询问你，可以拒绝；拒绝后不影响游戏。" if m["asked"]
                   else "这项权限由系统在安装时授予，不会弹出询问。")
            entries.append(f"{i}. {m['label']}（{m['name']}）\n用途：{m['purpose']}\n使用场景：{m['when']}\n说明：{how}")
        permission_list = _page(
            "权限清单",
            "游戏本身用不到任何手机权限。下面是本应用实际申请的全部权限，每一项都写明了用途：",
            *entries,
            _switching_off(permissions),
            _ask(p))
    else:
        permission_list = _page(
            "权限清单",
            "本应用不申请任何手机权限。游戏进度保存在应用自己的存储空间里，不需要存储权限。",
            _ask(p))

    if sdks:
        entries = []
        for i, s in enumerate(sdks, 1):
            lines = [f"{i}. {s['name']}", f"第三方名称：{s['company']}", "共享方式：SDK在本设备上自行收集",
                     f"隐私政策：{s['policy']}", "收集的信息："]
            for d in s["data"]:
                lines += [f"■ {d['kind']}：{d['items']}", f"使用目的：{d['purpose']}", f"使用场景：{d['when']}"]
            entries.append("\n".join(lines))
        shared = _page(
            "第三方共享信息清单",
            "游戏本身不向任何第三方提供个人信息。本应用接入了下面的第三方SDK，它们直接在本设备上收集"
            "下列信息，游戏本身不经手。本游戏是给孩子玩的，已关闭个性化广告。",
            *entries,
            "你的选择：\n" + ("· 系统询问过的权限，可以在手机设置中关闭（见《权限清单》）；\n" if asked else "")
            + "· 可以在手机设置中重置或限制广告标识符；\n"
            f"· 监护人可以联系{p['publisher']}或上面的第三方，要求删除收集的信息；\n· 关闭后，游戏照常可以玩。",
            _ask(p))
    else:
        shared = _page("第三方共享信息清单", "本应用没有接入任何第三方SDK，不向任何第三方提供信息。", _ask(p))
    return {PERSONAL: personal, PERMISSIONS: permission_list, SHARED: shared}


def lacking_glyphs(texts):
    """Characters of the texts that the game's font cannot draw (they would show as boxes)."""
    sys.path.insert(0, str(ROOT / "tools"))
    import make_font
    have = make_font.font_codepoints(make_font.FONT)
    return sorted({ch for t in texts for ch in t if ch.isprintable() and ch != " " and ord(ch) not in have})


def write(lists, out):
    out = Path(out)
    out.mkdir(parents=True, exist_ok=True)
    for name, text in lists.items():
        (out / name).write_text(text, encoding="utf-8")


def main(argv=None):
    ap = argparse.ArgumentParser(description="Write the privacy lists from the publisher's settings file.")
    ap.add_argument("--target", choices=("desktop", "android"), default="desktop",
                    help="desktop: the desktop and browser lists (default); android: the Android package's")
    ap.add_argument("--publisher", default=str(PUBLISHER), help="the publisher's settings file")
    ap.add_argument("--out", help="folder to write the three lists to (default for desktop: content's)")
    ap.add_argument("--check", action="store_true", help="compare with the committed desktop lists instead")
    args = ap.parse_args(argv)
    if args.check and args.target != "desktop":
        ap.error("--check compares the desktop and browser lists that content/ holds")
    try:
        publisher = load(args.publisher)
    except PublisherError as e:
        print(f"make_privacy: refused:\n{e}", file=sys.stderr)
        return 1
    lists = android_lists(publisher) if args.target == "android" else desktop_lists(publisher)
    if args.target == "android":
        lacking = lacking_glyphs(lists.values())
        if lacking:
            print(f"make_privacy: refused: the game's font has no {' '.join(lacking)}; add them to the font "
                  "(tools/make_font.py) or write the publisher's file without them", file=sys.stderr)
            return 1
    if args.check:
        stale = [name for name, text in lists.items()
                 if not (CONTENT_LISTS / name).exists()
                 or (CONTENT_LISTS / name).read_text(encoding="utf-8") != text]
        for name in stale:
            print(f"make_privacy: {CONTENT_LISTS / name} is not what the generator writes; "
                  "run python3 tools/make_privacy.py", file=sys.stderr)
        return 1 if stale else 0
    if args.target == "android" and not args.out:
        ap.error("--target android needs --out")
    write(lists, args.out or CONTENT_LISTS)
    return 0


if __name__ == "__main__":
    sys.exit(main())
