#!/usr/bin/env python3
"""Draws the base skins of every kind into skins/<kind>/base/.

Every picture is written here: SVG drawn by this script, and the two PNG
pictures of each skin (preview.png, logo.png) drawn with ImageMagick's
drawing primitives. Run it from anywhere; it rewrites the skins folder of the
repository it lives in. The output is reproducible (no dates in the PNGs).
"""

import os
import subprocess
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SKINS = os.path.join(ROOT, "skins")

SUITS = {
    "s": ("#1a1a1a", "M50 8 C70 30 92 42 92 60 C92 76 74 82 58 72 L64 94 L36 94 L42 72 C26 82 8 76 8 60 C8 42 30 30 50 8 Z"),
    "h": ("#c0182b", "M50 92 C30 72 8 58 8 36 C8 20 22 10 34 10 C42 10 48 16 50 22 C52 16 58 10 66 10 C78 10 92 20 92 36 C92 58 70 72 50 92 Z"),
    "d": ("#c0182b", "M50 6 L88 50 L50 94 L12 50 Z"),
    "c": ("#1a1a1a", "M50 10 A18 18 0 1 1 49.9 10 Z M28 42 A18 18 0 1 1 27.9 42 Z M72 42 A18 18 0 1 1 71.9 42 Z M44 58 L56 58 L62 94 L38 94 Z"),
}
RANKS = ["A", "2", "3", "4", "5", "6", "7", "8", "9", "T", "J", "Q", "K"]
RANK_TEXT = {"T": "10"}


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def svg(width, height, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n%s\n</svg>\n'
            % (width, height, width, height, body))


def png(path, width, height, draw):
    """A small PNG drawn with ImageMagick primitives, without time stamps."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    cmd = ["convert", "-size", "%dx%d" % (width, height), "xc:none"]
    for fill, primitive in draw:
        cmd += ["-fill", fill, "-draw", primitive]
    cmd += ["-depth", "8", "-strip", "-define", "png:exclude-chunks=date,time", path]
    subprocess.run(cmd, check=True)


def description(kind_title):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<skin>\n  <title value="%s"/>\n'
            '  <setup src="setup.xml"/>\n</skin>\n' % kind_title)


def previews(folder, colour, accent):
    png(os.path.join(folder, "preview.png"), 96, 64,
        [(colour, "roundrectangle 0,0 95,63 8,8"), (accent, "roundrectangle 10,10 85,53 6,6")])
    png(os.path.join(folder, "logo.png"), 32, 32,
        [(colour, "roundrectangle 0,0 31,31 6,6"), (accent, "circle 16,16 16,6")])


def button_strip(width, height, rows, colours, label_colour="#ffffff"):
    body = []
    for i, colour in enumerate(colours[:rows]):
        y = i * height
        body.append('<rect x="1" y="%d" width="%d" height="%d" rx="6" fill="%s" stroke="#0b3d1f"/>'
                    % (y + 1, width - 2, height - 2, colour))
    return svg(width, height * rows, "\n".join(body))


def card_face(rank, suit):
    colour, path = SUITS[suit]
    text = RANK_TEXT.get(rank, rank)
    body = [
        '<rect x="1" y="1" width="118" height="166" rx="10" fill="#ffffff" stroke="#7a7a7a" stroke-width="2"/>',
        '<text x="10" y="30" font-family="DejaVu Sans, Arial, sans-serif" font-size="24" font-weight="bold" fill="%s">%s</text>'
        % (colour, text),
        '<g transform="translate(10 36) scale(0.2)"><path d="%s" fill="%s"/></g>' % (path, colour),
        '<g transform="rotate(180 60 84)"><text x="10" y="30" font-family="DejaVu Sans, Arial, sans-serif" '
        'font-size="24" font-weight="bold" fill="%s">%s</text></g>' % (colour, text),
        '<g transform="translate(30 54) scale(0.6)"><path d="%s" fill="%s"/></g>' % (path, colour),
    ]
    if rank in ("J", "Q", "K"):
        body.append('<rect x="24" y="40" width="72" height="88" rx="6" fill="none" stroke="%s" stroke-width="3"/>' % colour)
    return svg(120, 168, "\n".join(body))


def card_back():
    body = ['<rect x="1" y="1" width="118" height="166" rx="10" fill="#1d3f8f" stroke="#0c1d45" stroke-width="2"/>',
            '<rect x="10" y="10" width="100" height="148" rx="6" fill="none" stroke="#ffffff" stroke-width="3"/>']
    for i in range(6):
        body.append('<path d="M10 %d L110 %d" stroke="#3f63bf" stroke-width="6"/>' % (30 + 22 * i, 14 + 22 * i))
    return svg(120, 168, "\n".join(body))


def chip(value, colour):
    body = ['<circle cx="24" cy="24" r="22" fill="%s" stroke="#222222" stroke-width="2"/>' % colour,
            '<circle cx="24" cy="24" r="14" fill="none" stroke="#ffffff" stroke-width="3" stroke-dasharray="6 5"/>',
            '<text x="24" y="29" text-anchor="middle" font-family="DejaVu Sans, Arial, sans-serif" font-size="12" '
            'font-weight="bold" fill="#ffffff">%s</text>' % value]
    return svg(48, 48, "\n".join(body))


CLIENT_RES = """<?xml version="1.0" encoding="UTF-8"?>
<res>
  <rpath src="images/"/>
  <font face="Arial" size="10" color="#202020" quality="ClearType"/>
  <resize x="K" y="K" w="K" h="K"/>
  <icon><img src="icon.svg"/></icon>
  <combobox-popup-colors>
    <color type="bg" color="#FFFFFF"/>
    <color type="border" color="#1B6D3A"/>
    <color type="text" color="#202020"/>
    <color type="selection" color="#2E8B57"/>
    <color type="selection-text" color="#FFFFFF"/>
    <color type="pressed" color="#145A2E"/>
  </combobox-popup-colors>
  <calendar-style-sheet>QCalendarWidget QWidget { background-color: #FFFFFF; color: #202020; }</calendar-style-sheet>
  <texts>
    <rpath src="/texts/"/>
    <text type="rules" text="rules.txt" main="rules.title"/>
  </texts>
  <avatars use-nick-abbreviation="true">
    <default_avatar src="avatar.svg"/>
    <font face="Arial" size="16" bold="true" color="#FFFFFF"/>
    <flag><pos x="64" y="64" w="24" align="right" valign="bottom"/></flag>
    <avatar-min-size w="64" h="64"/>
    <own-avatar-min-size w="80" h="80"/>
  </avatars>
  <login>
    <pos w="360" h="240"/>
    <img src="dialog_bg.svg" w="360" h="240"/>
    <btn_ok><pos x="250" y="196" w="96" h="28"/><img src="button.svg" hasHot="true" hasDisabled="true"/></btn_ok>
    <ed_name><pos x="20" y="60" w="320" h="26"/><img src="edit.svg"/><offset l="6" r="6"/></ed_name>
  </login>
  <login.de>
    <pos w="400" h="240"/>
    <img src="dialog_bg.svg" w="400" h="240"/>
    <btn_ok><pos x="270" y="196" w="116" h="28"/><img src="button.svg" hasHot="true" hasDisabled="true"/></btn_ok>
    <ed_name><pos x="20" y="60" w="360" h="26"/><img src="edit.svg"/><offset l="6" r="6"/></ed_name>
  </login.de>
  <dlg_sample>
    <pos w="640" h="480"/>
    <img src="dialog_bg.svg" w="640" h="480"/>
    <font face="Verdana" size="10"/>
    <st_title capitalize="true"><pos x="20" y="14" w="600" h="24"/><font size="14" bold="true"/>
      <text capitalize="false">Sample</text></st_title>
    <btn_ok tabStop="true"><pos x="520" y="436" w="100" h="28"/>
      <img src="button.svg" hasHot="true" hasDisabled="true"/><offset l="4" r="4"/>
      <font-hover color="#FFFF80"/></btn_ok>
    <btn_cancel><pos x="410" y="436" w="100" h="28"/><img src="button.svg" hasHot="true" hasDisabled="true"/>
      <icon><img src="icon_small.svg"/><pos x="6" y="6"/></icon></btn_cancel>
    <chk_remember useText="true"><pos x="20" y="60"/><img src="checkbox.svg"/>
      <top-left-text-offset x="22" y="2"/></chk_remember>
    <ed_name><pos x="20" y="90" w="300" h="26"/><img src="edit.svg"/><offset l="6" t="2" r="6" b="2"/></ed_name>
    <sl_volume><pos x="20" y="130" w="300" h="20"/><img src="track.svg"/><img-thumb src="thumb.svg"/>
      <img-progress src="track_fill.svg"/></sl_volume>
    <pb_progress><pos x="20" y="160" w="300" h="14"/><img src="progress.svg" hasState="true"/></pb_progress>
    <cb_language align="left" valign="middle"><pos x="340" y="90" w="160" h="26"/>
      <img src="combo.svg" hasHot="true"/></cb_language>
    <de_birthday><pos x="340" y="130" w="160" h="26"/><img src="combo.svg" hasHot="true"/></de_birthday>
    <lnk_help><pos x="20" y="440" w="200" h="20"/><font-hover underline="true"/><text>Help</text></lnk_help>
    <lst_games>
      <pos x="20" y="190" w="300" h="230"/>
      <cell><pos w="300" h="40"/><sel-text color="#FFFFFF"/>
        <bg><imgm cols="2" rows="2"><img src="cells.svg"/></imgm><normal color="#F4F4F4"/><selected color="#2E8B57"/></bg>
        <left><img><pos x="6" y="6" w="28" h="28"/></img><text><pos x="40" y="4" w="200" h="18"/></text>
          <sub-text><pos x="40" y="22" w="200" h="14"/><font size="8"/></sub-text></left>
      </cell>
      <header-cell><pos w="300" h="24"/><bg><img src="header.svg"/><normal color="#DDDDDD"/></bg>
        <text><pos x="6" y="2" w="280" h="20"/></text></header-cell>
    </lst_games>
    <grid_tables>
      <pos x="340" y="190" w="280" h="230"/>
      <header><font size="9" bold="true"/>
        <gradient type="linear"><stops><stop position="0" color="#FFFFFF"/><stop position="1" color="#C8C8C8"/></stops></gradient>
        <section-separator enabled="true"/></header>
      <bkgnd-color value="#FFFFFF"/>
      <col id="name" title="Table" width="120"/>
      <col id="stakes" width="80" align="right"/>
      <col id="players" width="60" align="center" icons-align="center"/>
      <item odd-background-color="#F4F4F4" even-background-color="#FFFFFF" row-selection-color="#2E8B57"/>
      <settings row-height="22" header-height="24" cell-text-padding="4"/>
    </grid_tables>
    <tv_chat><pos x="20" y="190" w="300" h="230"/>
      <colorset player="#1B6D3A" dealer="#C0182B" action="#202020"/>
      <background_colors even="#FFFFFF" odd="#F4F4F4"/></tv_chat>
    <wv_banner><pos x="340" y="14" w="280" h="60"/>
      <params scrollbars="false" enable-navigation="false" default="pages/default.html" error="pages/error.html"
              url="pages/banner.html"/></wv_banner>
    <pnl_info h-anchor="right" v-anchor="top"><pos x="340" y="60" w="280" h="24"/></pnl_info>
  </dlg_sample>
</res>
"""

CLIENT_STRINGS = """dlg.sample.title:=Sample
dlg.sample.title.de:=Beispiel
dlg.login.btn-ok:=Log in
dlg.login.btn-ok.de:=Anmelden
common-string.button.ok:=OK
common-string.button.ok.de:=OK
common-string.button.cancel:=Cancel
common-string.button.cancel.de:=Abbrechen
common-format.date.special:=d/MMM
common-format.time.special:=h:mm
res-loader.error.resource-file-not-found:=Resource file not found: 
res-loader.error.resource-file-not-found.de:=Ressourcendatei nicht gefunden: 
language.english:=English
language.deutsch:=Deutsch
rules.title:=House rules
rules.title.de:=Hausregeln
"""


def client_skin(folder):
    img = os.path.join(folder, "images")
    write(os.path.join(folder, "res.xml"), CLIENT_RES)
    write(os.path.join(folder, "strings.txt"), CLIENT_STRINGS)
    write(os.path.join(folder, "texts", "rules.txt"), "House rules\nBe polite at the table.\nNo collusion.\n")
    write(os.path.join(folder, "texts", "rules.de.txt"), "Hausregeln\nSeien Sie am Tisch h\u00f6flich.\nKeine Absprachen.\n")
    write(os.path.join(folder, "pages", "default.html"), "<!DOCTYPE html><html><body style=\"background:#1b6d3a\"></body></html>\n")
    write(os.path.join(folder, "pages", "error.html"), "<!DOCTYPE html><html><body><p>The page cannot be shown.</p></body></html>\n")
    write(os.path.join(folder, "pages", "banner.html"), "<!DOCTYPE html><html><body><p>Welcome</p></body></html>\n")
    write(os.path.join(img, "icon.svg"), svg(32, 32, '<rect width="32" height="32" rx="6" fill="#1b6d3a"/>'
                                             '<circle cx="16" cy="16" r="9" fill="#ffffff"/>'))
    write(os.path.join(img, "icon_small.svg"), svg(16, 16, '<circle cx="8" cy="8" r="7" fill="#c0182b"/>'))
    write(os.path.join(img, "avatar.svg"), svg(64, 64, '<rect width="64" height="64" rx="8" fill="#5b6b7b"/>'
                                               '<circle cx="32" cy="24" r="12" fill="#d8dde2"/>'
                                               '<path d="M10 60 C14 42 50 42 54 60 Z" fill="#d8dde2"/>'))
    write(os.path.join(img, "dialog_bg.svg"), svg(640, 480, '<rect width="640" height="480" fill="#eef2ee"/>'
                                                  '<rect width="640" height="48" fill="#1b6d3a"/>'))
    write(os.path.join(img, "button.svg"), button_strip(100, 28, 4, ["#2e8b57", "#145a2e", "#3cb371", "#9a9a9a"]))
    write(os.path.join(img, "button.de.svg"), button_strip(100, 28, 4, ["#2e578b", "#142e5a", "#3c71b3", "#9a9a9a"]))
    write(os.path.join(img, "checkbox.svg"), svg(18, 54, "\n".join(
        '<rect x="1" y="%d" width="16" height="16" rx="3" fill="#ffffff" stroke="#1b6d3a" stroke-width="2"/>' % (1 + 18 * i)
        for i in range(3)) + '<path d="M4 46 L8 50 L14 40" stroke="#1b6d3a" stroke-width="3" fill="none"/>'))
    write(os.path.join(img, "edit.svg"), svg(300, 26, '<rect x="0.5" y="0.5" width="299" height="25" rx="3" fill="#ffffff" stroke="#9aa79a"/>'))
    write(os.path.join(img, "track.svg"), svg(300, 20, '<rect x="0" y="7" width="300" height="6" rx="3" fill="#c8d0c8"/>'))
    write(os.path.join(img, "track_fill.svg"), svg(300, 20, '<rect x="0" y="7" width="300" height="6" rx="3" fill="#2e8b57"/>'))
    write(os.path.join(img, "thumb.svg"), svg(20, 20, '<circle cx="10" cy="10" r="9" fill="#ffffff" stroke="#1b6d3a" stroke-width="2"/>'))
    write(os.path.join(img, "progress.svg"), svg(300, 28, '<rect x="0" y="0" width="300" height="14" rx="7" fill="#c8d0c8"/>'
                                                 '<rect x="0" y="14" width="300" height="14" rx="7" fill="#2e8b57"/>'))
    write(os.path.join(img, "combo.svg"), button_strip(160, 26, 3, ["#ffffff", "#e0e8e0", "#f0f6f0"]))
    write(os.path.join(img, "cells.svg"), svg(600, 80, '<rect width="300" height="40" fill="#ffffff"/>'
                                              '<rect x="300" width="300" height="40" fill="#f4f4f4"/>'
                                              '<rect y="40" width="600" height="40" fill="#2e8b57"/>'))
    write(os.path.join(img, "header.svg"), svg(300, 24, '<rect width="300" height="24" fill="#dddddd"/>'))
    previews(folder, "#1b6d3a", "#eef2ee")


def simple_skin(folder, res, pictures, colour, accent, strings):
    write(os.path.join(folder, "res.xml"), res)
    write(os.path.join(folder, "strings.txt"), strings)
    for name, text in pictures.items():
        write(os.path.join(folder, name), text)
    previews(folder, colour, accent)


def main():
    kinds = {
        "client": "Base",
        "client_background": "Base background",
        "table": "Base table",
        "table_background": "Base table background",
        "felt": "Green felt",
        "cards": "Base cards",
        "card_back": "Blue back",
    }
    for kind, title in kinds.items():
        folder = os.path.join(SKINS, kind, "base")
        write(os.path.join(folder, "description.xml"), description(title))

    client_skin(os.path.join(SKINS, "client", "base"))

    simple_skin(os.path.join(SKINS, "client_background", "base"),
                '<?xml version="1.0" encoding="UTF-8"?>\n<res>\n  <background><img src="bg.svg"/></background>\n</res>\n',
                {"bg.svg": svg(256, 256, '<rect width="256" height="256" fill="#173d26"/>'
                                         '<circle cx="128" cy="128" r="100" fill="#1f5233"/>')},
                "#173d26", "#1f5233", "skin.title:=Base background\nskin.title.de:=Grundhintergrund\n")

    seats = []
    spots = [(400, 60), (680, 150), (680, 390), (400, 480), (120, 390), (120, 150)]
    for i, (x, y) in enumerate(spots):
        seats.append('    <seat id="%d"><pos x="%d" y="%d" w="96" h="64" align="center" valign="middle"/>'
                     '<img src="seat.svg"/><empty-img src="seat_empty.svg"/></seat>' % (i, x, y))
    chip_values = [("1", "#9a9a9a"), ("5", "#c0182b"), ("25", "#2e8b57"), ("100", "#1a1a1a"), ("500", "#7b3fa0"), ("1000", "#d4a017")]
    chips = "\n".join('    <img char="%s" src="chips/chip_%s.svg"/>' % (v, v) for v, _ in chip_values)
    table_res = ('<?xml version="1.0" encoding="UTF-8"?>\n<res>\n  <tablegraphics>\n'
                 '    <table><pos w="800" h="560"/><img src="table.svg"/><resize x="K" y="K" w="K" h="K" apply-to-scaled="true"/></table>\n'
                 '    <seats count="6">\n%s\n    </seats>\n    <chips>\n%s\n    </chips>\n'
                 '    <dealer><img src="dealer.svg"/><pos x="0" y="0"/></dealer>\n'
                 '    <avatars><avatar-min-size w="64" h="64"/><own-avatar-min-size w="72" h="72"/></avatars>\n'
                 '  </tablegraphics>\n</res>\n') % ("\n".join(seats), chips)
    table_pictures = {
        "table.svg": svg(800, 560, '<rect width="800" height="560" fill="#0f2a1a"/>'
                                   '<rect x="60" y="60" width="680" height="440" rx="220" fill="#6b3e1f"/>'
                                   '<rect x="80" y="80" width="640" height="400" rx="200" fill="#2e8b57"/>'),
        "seat.svg": svg(96, 64, '<rect x="1" y="1" width="94" height="62" rx="12" fill="#202a30" stroke="#d4a017" stroke-width="2"/>'),
        "seat_empty.svg": svg(96, 64, '<rect x="1" y="1" width="94" height="62" rx="12" fill="none" stroke="#9a9a9a" '
                                      'stroke-width="2" stroke-dasharray="6 4"/>'),
        "dealer.svg": svg(24, 24, '<circle cx="12" cy="12" r="11" fill="#ffffff" stroke="#202020"/>'
                                  '<text x="12" y="17" text-anchor="middle" font-family="DejaVu Sans, Arial, sans-serif" '
                                  'font-size="13" font-weight="bold" fill="#202020">D</text>'),
    }
    for value, colour in chip_values:
        table_pictures["chips/chip_%s.svg" % value] = chip(value, colour)
    simple_skin(os.path.join(SKINS, "table", "base"), table_res, table_pictures, "#2e8b57", "#6b3e1f",
                "table.seat.empty:=Take a seat\ntable.seat.empty.de:=Platz nehmen\n")

    simple_skin(os.path.join(SKINS, "table_background", "base"),
                '<?xml version="1.0" encoding="UTF-8"?>\n<res>\n  <background><img src="background.svg"/></background>\n</res>\n',
                {"background.svg": svg(256, 256, '<rect width="256" height="256" fill="#0f2a1a"/>'
                                                 '<path d="M0 128 L128 0 L256 128 L128 256 Z" fill="#12331f"/>')},
                "#0f2a1a", "#12331f", "skin.title:=Base table background\n")

    simple_skin(os.path.join(SKINS, "felt", "base"),
                '<?xml version="1.0" encoding="UTF-8"?>\n<res>\n  <felt><img src="felt.svg"/></felt>\n</res>\n',
                {"felt.svg": svg(640, 400, '<rect width="640" height="400" rx="200" fill="#2e8b57"/>'
                                           '<rect x="20" y="20" width="600" height="360" rx="180" fill="none" '
                                           'stroke="#3cb371" stroke-width="3"/>')},
                "#2e8b57", "#3cb371", "skin.title:=Green felt\nskin.title.de:=Gr\u00fcner Filz\n")

    faces = {}
    entries = []
    for suit in "shdc":
        for rank in RANKS:
            faces["faces/%s%s.svg" % (rank, suit)] = card_face(rank, suit)
            entries.append('    <img char="%s%s" src="faces/%s%s.svg"/>' % (rank, suit, rank, suit))
    faces["back.svg"] = card_back()
    cards_res = ('<?xml version="1.0" encoding="UTF-8"?>\n<res>\n  <faces>\n%s\n  </faces>\n'
                 '  <back><img src="back.svg"/></back>\n</res>\n') % "\n".join(entries)
    simple_skin(os.path.join(SKINS, "cards", "base"), cards_res, faces, "#ffffff", "#c0182b",
                "skin.title:=Base cards\nskin.title.de:=Grundkarten\n")

    simple_skin(os.path.join(SKINS, "card_back", "base"),
                '<?xml version="1.0" encoding="UTF-8"?>\n<res>\n  <back><img src="back.svg"/></back>\n</res>\n',
                {"back.svg": card_back()}, "#1d3f8f", "#3f63bf", "skin.title:=Blue back\nskin.title.de:=Blaue R\u00fcckseite\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
