#!/usr/bin/env python3
"""The privacy lists as tools/make_privacy.py writes them: the desktop and browser lists say that nothing is
collected whatever the publisher's file lists; the Android lists carry every SDK, every kind of data and
every permission of the file, the game's own part first; a file that is not complete is refused, naming
the field. Run by CTest (content/privacy-lists)."""

import copy
import json
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools"))
import make_privacy  # noqa: E402

FIXTURES = ROOT / "tests" / "fixtures" / "privacy"
WITH_SDKS = json.loads((FIXTURES / "with_sdks.json").read_text(encoding="utf-8"))
# What a parent must never read: a place to fill in, or a note meant for the publisher.
TEMPLATE_MARKS = ("【", "】", "发布方须", "格式同上", "上架前")


class Lists(unittest.TestCase):
    def assertClean(self, lists):
        for name, text in lists.items():
            for mark in TEMPLATE_MARKS:
                self.assertNotIn(mark, text, name)

    def test_the_desktop_lists_take_no_sdk_or_permission_from_the_file(self):
        lists = make_privacy.desktop_lists(WITH_SDKS)
        self.assertClean(lists)
        text = "".join(lists.values())
        self.assertIn("不收集任何个人信息", lists[make_privacy.PERSONAL].split("\n\n")[2])
        for absent in ("测试广告SDK", "INTERNET", "example.com"):
            self.assertNotIn(absent, text)
        for name, page in lists.items():
            self.assertTrue(page.rstrip().endswith("联系方式：测试用的联系方式"), name)

    def test_the_android_lists_carry_everything_the_file_lists(self):
        lists = make_privacy.android_lists(WITH_SDKS)
        self.assertClean(lists)
        personal = lists[make_privacy.PERSONAL]
        # The headline, first after the title and the note to read together: the game itself collects
        # nothing, the ads' third parties collect device information, and every other kind the file names.
        headline = personal.split("\n\n")[2]
        self.assertIn("游戏本身不收集任何个人信息", headline)
        self.assertIn("第三方会收集设备信息、网络信息、广告数据，", headline)
        self.assertIn("已关闭个性化广告", personal)
        self.assertIn("监护人可以联系测试发布方要求删除", personal)
        shared = lists[make_privacy.SHARED]
        for sdk in WITH_SDKS["sdks"]:
            for key in ("name", "company", "policy"):
                self.assertIn(sdk[key], shared)
            for data in sdk["data"]:
                self.assertIn(f"■ {data['kind']}：{data['items']}\n使用目的：{data['purpose']}\n"
                              f"使用场景：{data['when']}", shared)
        permissions = lists[make_privacy.PERMISSIONS]
        self.assertIn("1. 访问网络（INTERNET）\n用途：加载和展示广告\n使用场景：出现广告时\n"
                      "说明：这项权限由系统在安装时授予，不会弹出询问。", permissions)
        self.assertIn("2. 读取手机状态（READ_PHONE_STATE）", permissions)
        self.assertIn("系统会先询问你，可以拒绝", permissions)
        # Only the permissions the system asks for are promised a switch; one granted at install is not.
        self.assertIn("· 系统询问的权限（读取手机状态）：询问时选择“拒绝”", permissions)
        self.assertIn("· 安装时授予的权限（访问网络）：系统不会询问，很多手机上也没有关闭它的开关", permissions)
        self.assertIn("· 系统询问过的权限，可以在手机设置中关闭", shared)
        only_granted = dict(WITH_SDKS, permissions=[WITH_SDKS["permissions"][0]])
        lists = make_privacy.android_lists(only_granted)
        self.assertNotIn("系统询问", lists[make_privacy.PERMISSIONS] + lists[make_privacy.SHARED])

    def test_an_android_app_without_sdks_says_so(self):
        bare = dict(WITH_SDKS, sdks=[], permissions=[])
        lists = make_privacy.android_lists(bare)
        self.assertClean(lists)
        self.assertIn("没有接入任何第三方SDK", lists[make_privacy.PERSONAL].split("\n\n")[2])
        self.assertIn("不申请任何手机权限", lists[make_privacy.PERMISSIONS])
        self.assertNotIn("第三方会收集", "".join(lists.values()))

    def test_the_committed_lists_and_the_projects_own_file(self):
        self.assertEqual(make_privacy.validate(make_privacy.load(make_privacy.PUBLISHER)), [])
        self.assertEqual(make_privacy.main(["--check"]), 0)
        with tempfile.TemporaryDirectory() as out:
            self.assertEqual(make_privacy.main(["--target", "android", "--out", out]), 0)
            self.assertEqual(sorted(p.name for p in Path(out).iterdir()),
                             sorted(make_privacy.desktop_lists(WITH_SDKS)))


class Refusals(unittest.TestCase):
    def broken(self, change):
        p = copy.deepcopy(WITH_SDKS)
        change(p)
        return make_privacy.validate(p)

    def test_an_incomplete_file_is_refused_naming_the_field(self):
        cases = [
            (lambda p: p.update(contact=""), "field contact is empty"),
            (lambda p: p.update(publisher="  "), "field publisher is empty"),
            (lambda p: p["sdks"][1].update(policy=""), "field sdks[1].policy is empty"),
            (lambda p: p["sdks"][0]["data"][1].update(purpose=""), "field sdks[0].data[1].purpose is empty"),
            (lambda p: p["sdks"][0].update(data=[]), "field sdks[0].data is empty: list what the SDK takes"),
            (lambda p: p["permissions"][0].update(when=""), "field permissions[0].when is empty"),
            (lambda p: p["permissions"][1].pop("asked"), "field permissions[1].asked is missing"),
            (lambda p: p.pop("permissions"), "field permissions is missing"),
            (lambda p: p.update(sdk=[]), ".sdk is not a field of the file"),
            (lambda p: p["sdks"][0].update(company="【提供方公司名称】"),
             "field sdks[0].company still holds a 【…】 place to fill in"),
            (lambda p: p.update(personalised_ads_off=False),
             "field personalised_ads_off is false: a children's game shows no personalised ads"),
            (lambda p: p.update(sdks="none"), "field sdks must be list"),
        ]
        for change, problem in cases:
            self.assertIn(problem, self.broken(change))

    def test_the_generator_refuses_and_writes_nothing(self):
        with tempfile.TemporaryDirectory() as out:
            code = make_privacy.main(["--target", "android", "--publisher", str(FIXTURES / "empty_contact.json"),
                                      "--out", out])
            self.assertEqual(code, 1)
            self.assertEqual(list(Path(out).iterdir()), [])

    def test_a_name_the_font_cannot_draw_is_refused(self):
        self.assertEqual(make_privacy.lacking_glyphs(["山海经", "SDK"]), [])
        self.assertEqual(make_privacy.lacking_glyphs(["龘"]), ["龘"])


if __name__ == "__main__":
    unittest.main()
