#!/usr/bin/env python3
"""Writes the table graphics of the base table skin: the "/table" node of
skins/table/base/res.xml (tables of 2 to 10 seats, seats, players, chips of
the 14 denominations, straight and round time bars, cards) and the pictures
it names. Run from anywhere; it rewrites its own outputs only."""

import math
import os

BASE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "base")

RANKS = ["2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"]
SUITS = [("c", "#1b1b1b"), ("d", "#c0182b"), ("h", "#c0182b"), ("s", "#1b1b1b")]
COINS = [1, 5, 25, 50, 100, 500, 2000, 10000, 50000, 100000, 500000, 2500000, 10000000, 100000000]
CHIP_COLOURS = ["#f0f0f0", "#d92b2b", "#2b9d3a", "#2b5fd9", "#1b1b1b", "#8e3bd9", "#e8c21f", "#e8871f",
                "#1fc7e8", "#9d6b2b", "#d91f8e", "#6bd91f", "#7f7f7f", "#c9a227"]


def svg(width, height, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n%s\n</svg>\n'
            % (width, height, width, height, body))


def write(relative, text):
    path = os.path.join(BASE, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)


def card_cell(x, y, w, h, rank, suit, colour):
    size = max(9, h // 3)
    return ('<g transform="translate(%d,%d)"><rect x="1" y="1" width="%d" height="%d" rx="4" fill="#ffffff" '
            'stroke="#444444"/><text x="%d" y="%d" font-family="Arial" font-size="%d" font-weight="bold" '
            'text-anchor="middle" fill="%s">%s%s</text></g>' % (x, y, w - 2, h - 2, w // 2, h // 2 + size // 3,
                                                                  size, colour, rank, suit))


def back_cell(x, y, w, h):
    return ('<g transform="translate(%d,%d)"><rect x="1" y="1" width="%d" height="%d" rx="4" fill="#1f3f8f" '
            'stroke="#ffffff" stroke-width="2"/><rect x="5" y="5" width="%d" height="%d" rx="2" fill="none" '
            'stroke="#8fb0ff"/></g>' % (x, y, w - 2, h - 2, w - 10, h - 10))


def card_sheet(w, h):
    """13 faces per suit row, the last column of row 0 the back."""
    cells = []
    for row, (suit, colour) in enumerate(SUITS):
        for column, rank in enumerate(RANKS):
            cells.append(card_cell(column * w, row * h, w, h, rank, suit, colour))
    cells.append(back_cell(13 * w, 0, w, h))
    return svg(14 * w, 4 * h, "\n".join(cells))


def chips_strip():
    cells = []
    for i, colour in enumerate(CHIP_COLOURS):
        cells.append('<g transform="translate(%d,0)"><ellipse cx="12" cy="8" rx="11" ry="7" fill="%s" '
                     'stroke="#ffffff" stroke-width="2" stroke-dasharray="3 3"/></g>' % (i * 24, colour))
    return svg(14 * 24, 16, "\n".join(cells))


def seat_positions():
    """Ten seat places round the table, seat 1 at the bottom centre."""
    places = []
    for i in range(10):
        angle = math.pi / 2 + 2 * math.pi * i / 10
        places.append((round(400 + 330 * math.cos(angle)), round(280 + 215 * math.sin(angle))))
    return places


def seat_definition(seat_id, x, y):
    # Cards and chips lie towards the table centre.
    cx = round(x + (400 - x) * 0.35)
    cy = round(y + (280 - y) * 0.35)
    bx = round(x + (400 - x) * 0.55)
    by = round(y + (280 - y) * 0.55)
    player = 1 if seat_id != 1 else 2
    return "\n".join([
        '      <seat id="%d" playerId="%d">' % (seat_id, player),
        '        <pos x="%d" y="%d" w="120" h="80" align="center" valign="middle"/>' % (x, y),
        '        <cards x="%d" y="%d" align="left" valign="top"/>' % (cx, cy),
        '        <showncards x="%d" y="%d" align="center" valign="middle"/>' % (x, y - 30),
        '        <owncards x="%d" y="%d" align="center" valign="middle"/>' % (x, y - 40),
        '        <chips x="%d" y="%d" align="center" valign="middle" text-placement="right"/>' % (bx, by),
        '        <ownchips x="%d" y="%d" align="center" valign="middle" text-placement="right"/>' % (bx, by),
        '        <avatar x="%d" y="%d" align="center" valign="middle"/>' % (x, y - 8),
        '        <infoimg x="%d" y="%d" w="120" h="40" align="center" valign="top"/>' % (x, y + 12),
        '        <owninfoimg x="%d" y="%d" w="120" h="40" align="center" valign="top"/>' % (x, y + 12),
        '        <dealerbutton x="%d" y="%d" align="center" valign="middle"/>' % (bx + 30, by),
        '        <turnmark x="%d" y="%d" align="center" valign="bottom"/>' % (x, y - 44),
        '        <emptyseatimg x="%d" y="%d" align="center" valign="middle"/>' % (x, y),
        '        <down-card-angle>-90</down-card-angle>',
        '        <up-card-angle>-90</up-card-angle>',
        seat_bar_places(x, y),
        '      </seat>',
    ])


def layouts():
    """Which seat definitions a table of n seats uses, clockwise from the bottom."""
    out = []
    for n in range(2, 11):
        ids = sorted({round(i * 10 / n) % 10 + 1 for i in range(n)})
        seats = "".join('<seat id="%d"/>' % i for i in ids)
        out.append('      <table seats="%d" client-seat-id="1"><seats>%s</seats></table>' % (n, seats))
    return "\n".join(out)


def text_node(name, x, y, w, h, size, colour, align="center"):
    return ('    <%s><pos x="%d" y="%d" w="%d" h="%d" align="%s" valign="middle"/>'
            '<font face="Arial" size="%d" bold="true" color="%s"/></%s>' % (name, x, y, w, h, align, size, colour, name))


def player(pid, extra, bar):
    pictures = "".join('<%s><img src="players/%s.svg"/></%s>' % (n, n, n) for n in (
        "active", "active_avatar_bg", "folded", "disconnected", "absent", "frame_default", "turn_mark",
        "empty-seat", "frame_colored", "avatar_mask"))
    texts = ('<nicktext><pos x="0" y="14" w="116" h="16" align="center"/><font face="Arial" size="10" bold="true" '
             'color="#FFFFFF"/></nicktext>'
             '<moneytext><pos x="0" y="30" w="116" h="16" align="center"/><font face="Arial" size="10" '
             'color="#F2D16B"/></moneytext>'
             '<actiontext capitalize="true"><pos x="0" y="-36" w="116" h="16" align="center"/>'
             '<font face="Arial" size="10" bold="true" color="#FFFFFF"/></actiontext>'
             '<playerstackinblinds><pos x="0" y="30" w="116" h="16" align="center"/><font face="Arial" size="10" '
             'color="#F2D16B"/></playerstackinblinds>'
             '<persistent-action-text><pos x="0" y="-52" w="116" h="14" align="center"/><font face="Arial" '
             'size="9" color="#D0D0D0"/></persistent-action-text>'
             '<sittingouttext capitalize="true"><pos x="0" y="14" w="116" h="16" align="center"/>'
             '<font face="Arial" size="10" color="#B0B0B0"/></sittingouttext>'
             '<empty-seat-text capitalize="true" drawAtSeatPos="true"><pos x="0" y="22" w="116" h="16" '
             'align="center"/><font face="Arial" size="10" color="#FFFFFF"/></empty-seat-text>'
             '<disconnected-seat-text><pos x="0" y="30" w="116" h="16" align="center"/><font face="Arial" '
             'size="9" color="#D0D0D0"/></disconnected-seat-text>'
             '<absent-seat-text><pos x="0" y="30" w="116" h="16" align="center"/><font face="Arial" size="9" '
             'color="#D0D0D0"/></absent-seat-text>'
             '<player-note><pos x="96" y="-6"/><img src="players/note.svg"/></player-note>'
             '<player-sticker-1><pos x="-14" y="-6"/></player-sticker-1>'
             '<player-sticker-2><pos x="-14" y="18"/></player-sticker-2>'
             '<win-animation><start-pos><pos x="58" y="0"/></start-pos><end-pos><pos x="58" y="-60"/></end-pos>'
             '</win-animation>'
             '<chinese-points-text><pos x="0" y="46" w="116" h="16" align="center"/><font face="Arial" size="10" '
             'bold="true" color="#FFFFFF"/><positive-points color="#3CB371"/><negative-points color="#D92B2B"/>'
             '</chinese-points-text>')
    return '      <player id="%d"%s>%s%s%s%s<avatar top-on-seat="true"/></player>' % (pid, extra, pictures, texts,
                                                                                 player_extras(), bar)


def player_time_bar(kind):
    """The load bar nodes of a player look: a straight bar with its
    background, disconnected picture and time, or a round one."""
    if kind == "round":
        return ('<loadbar-props type="round" range="360" angleStart="270" angleProgress="0"/>'
                '<loadbar_bg><img src="timebar_bg.svg"/><pos x="-42" y="-50"/></loadbar_bg>'
                '<loadbar_disconnected src="roundbar.svg"/>'
                '<loadbar><img src="roundbar.svg"/><pos x="-40" y="-48" w="80" h="80"/></loadbar>'
                '<loadbar_time><pos x="0" y="-8" w="60" h="14" align="center"/><font face="Arial" size="9" '
                'color="#FFFFFF"/></loadbar_time>')
    return ('<loadbar-props type="bar"/>'
            '<loadbar_bg><img src="timebar_bg.svg"/><pos x="-52" y="42"/></loadbar_bg>'
            '<loadbar_disconnected src="timebar.svg"/>'
            '<loadbar><img src="timebar.svg"/><pos x="-50" y="44" w="100" h="6"/></loadbar>'
            '<loadbar_time><pos x="0" y="52" w="60" h="14" align="center"/><font face="Arial" size="9" '
            'color="#FFFFFF"/></loadbar_time>')


def table_node():
    seats = "\n".join(seat_definition(i + 1, x, y) for i, (x, y) in enumerate(seat_positions()))
    return "\n".join([
        '  <table resize="K">',
        '    <img name="background" src="table_window.svg"/>',
        '    <tablegraphics>',
        '    <table_bg><img src="table_bg.svg"/></table_bg>',
        '    <felt><img src="felt.svg"/></felt>',
        '    <table><img src="table.svg"/><pos x="0" y="0"/></table>',
        '    <dealerbutton><img src="dealer.svg"/></dealerbutton>',
        table_balloons(),
        '    <widow><pos x="400" y="230" w="220" h="60" align="center" valign="middle"/></widow>',
        text_node("pot-label", 370, 320, 60, 16, 10, "#FFFFFF"),
        text_node("pot-value", 430, 320, 90, 16, 10, "#F2D16B"),
        text_node("rake-label", 370, 338, 60, 14, 9, "#CCCCCC"),
        text_node("rake-value", 430, 338, 90, 14, 9, "#CCCCCC"),
        text_node("table-name", 400, 190, 240, 18, 12, "#E0E0E0"),
        text_node("table-stakes", 400, 208, 240, 16, 10, "#C0C0C0"),
        text_node("table-game-type", 400, 360, 240, 16, 10, "#C0C0C0"),
        text_node("table-info", 12, 12, 260, 16, 9, "#FFFFFF", "left"),
        text_node("table-message", 400, 270, 400, 20, 12, "#FFFFFF"),
        text_node("table-insurance", 400, 226, 240, 14, 9, "#8FD6FF"),
        text_node("insurance-label", 640, 500, 80, 14, 9, "#FFFFFF", "right"),
        text_node("insurance-value", 724, 500, 64, 14, 9, "#8FD6FF", "left"),
        '    <insurance-background><img src="insurance_bg.svg"/><pos x="634" y="496"/></insurance-background>',
        common_time_bar(),
        '    <cards>',
        '      <pos x="400" y="250" align="center" valign="middle"/>',
        '      <params tablecardspace="4" downcardspace="10" upcardspace="26" own-upcardspace="34" '
        'selected-cards-ledge="10" dividehidden="true" markcombination="true" ' + card_layout_attributes() + '/>',
        '      <second_set cols="14" rows="4"><img src="seat_set.svg"/></second_set>',
        '      <own_second_set cols="14" rows="4"><img src="own_set.svg"/></own_second_set>',
        '      <set cols="14" rows="4"><img src="set.svg"/></set>',
        '      <minicard src="back.svg"/>',
        chinese_card_nodes(),
        '    </cards>',
        '    <chips>',
        '      <imgm cols="14" rows="1"><img src="chips/chips14.svg"/></imgm>',
        '      <chip_shadow src="chips/chip_shadow.svg"/>',
        '      <params chip_v_spacing="3" chip_h_spacing="2" col_v_spacing="6" shadow_v_spacing="2" '
        'animate-with-amounts="true"/>',
        '      <bet-chips><text vSpace="2"><font face="Arial" size="9" bold="true" color="#FFFFFF"/>'
        '<img src="chips/chip_text_bg.svg"/></text></bet-chips>',
        '      <pot-chips><text vSpace="2"><font face="Arial" size="10" bold="true" color="#F2D16B"/></text>'
        '</pot-chips>',
        '      <rake-chips><text vSpace="2"><font face="Arial" size="9" color="#CCCCCC"/></text></rake-chips>',
        '      <rake text-placement="right"><pos x="520" y="338" align="left" valign="middle"/></rake>',
        '      <pots><pot x="400" y="300" align="center" valign="middle"/><pot x="330" y="300" align="center" '
        'valign="middle"/><pot x="470" y="300" align="center" valign="middle"/></pots>',
        '      <rake-chinese text-placement="right"><pos x="520" y="338" align="left" valign="middle"/></rake-chinese>',
        '    </chips>',
        '    <avatars><avatar-min-size w="64" h="64"/><own-avatar-min-size w="72" h="72"/></avatars>',
        '    <tables>',
        layouts(),
        chinese_layouts(),
        '    </tables>',
        '    <seats>',
        seats,
        chinese_seats(),
        '    </seats>',
        '    <players>',
        '      <allintext text="dlg.table.tablegraphics.player.allintext" textcolor="#C30000"/>',
        '      <nocashtext text="dlg.table.tablegraphics.player.nocashtext" textcolor="#C30000"/>',
        '      <chinese-comb-text><font face="Arial" size="9" bold="true" color="#FFFFFF"/></chinese-comb-text>',
        '      <chinese-p2p-result-text><font face="Arial" size="9" color="#FFFFFF"/></chinese-p2p-result-text>',
        '      <chinese-won-result-text><font face="Arial" size="10" bold="true" color="#3CB371"/>'
        '</chinese-won-result-text>',
        '      <chinese-lost-result-text><font face="Arial" size="10" bold="true" color="#D92B2B"/>'
        '</chinese-lost-result-text>',
        player(1, "", player_time_bar("bar")),
        player(2, ' templateId="1"', player_time_bar("round")),
        '    </players>',
        '    </tablegraphics>',
        '  </table>',
    ])


BALLOONS = [("pa.fold", "#7f7f7f"), ("pa.check", "#3cb371"), ("pa.call", "#2b5fd9"), ("pa.bet", "#e8871f"),
            ("pa.raise", "#d92b2b")]


def seat_bar_places(x, y):
    """Below a seat: the win chance bar and the combination bars with their
    texts; above it: the chat popups."""
    return "".join([
        '        <win-chance-bar x="%d" y="%d" w="100" h="8" align="center"/>' % (x, y + 48),
        '<win-chance-bar-seat-text x="%d" y="%d" w="100" h="12" align="center"/>' % (x, y + 58),
        '<player-combination-one-bar x="%d" y="%d" w="110" h="14" align="center"/>' % (x, y + 46),
        '<player-combination-one-bar-seat-text x="%d" y="%d" w="110" h="14" align="center" valign="middle"/>'
        % (x, y + 53),
        '<player-combination-two-bar x="%d" y="%d" w="54" h="14" align="center"/>' % (x - 28, y + 46),
        '<player-combination-two-bar-seat-text x="%d" y="%d" w="54" h="14" align="center" valign="middle"/>'
        % (x - 28, y + 53),
        '<chat-msg-popup-text-1 x="%d" y="%d" w="140" h="40" align="center" valign="bottom"/>' % (x, y - 70),
        '<chat-msg-popup-img-1 x="%d" y="%d" w="150" h="50" align="center" valign="bottom"/>' % (x, y - 65),
    ])


def player_extras():
    """The bars, the share prize type, the insurance shield and claim text and
    the info balloons of a player look."""
    font = '<font face="Arial" size="9" bold="true" color="#FFFFFF"/>'
    balloons = "".join('<balloon type="%s" x="58" y="-30" align="center" valign="bottom"/>' % action
                       for action, _ in BALLOONS[:3])
    return "".join([
        '<win-chance-bar><img src="players/win_chance_bar.svg"/></win-chance-bar>',
        '<win-chance-bar-seat-text>%s</win-chance-bar-seat-text>' % font,
        '<player-combination-one-bar><img src="players/combination_bar.svg"/></player-combination-one-bar>',
        '<player-combination-one-seat-text>%s</player-combination-one-seat-text>' % font,
        '<win-player-combination-one-bar><img src="players/win_combination_bar.svg"/></win-player-combination-one-bar>',
        '<share-prize-type><pos x="58" y="-18" w="80" h="14" align="center"/>%s</share-prize-type>' % font,
        '<insurance-shield><pos x="-18" y="40"/><img src="players/insurance_shield.svg"/>'
        '<img-anim src="players/insurance_shield_anim.svg"/></insurance-shield>',
        '<insurance-claim-text><pos x="58" y="62" w="116" h="14" align="center"/>%s</insurance-claim-text>' % font,
        # A balloon without a type places every other action; a single
        # "infoballoon" beside the container would not be read.
        '<infoballoons>%s<balloon x="58" y="-30" align="center" valign="bottom"/></infoballoons>' % balloons,
        '<ratings><pos x="4" y="4"/><imgm cols="5" rows="2"><img src="players/ratings.svg"/></imgm></ratings>',
        '<level-image><pos x="96" y="4"/><levels><icons cols="1" rows="%d"><img src="players/levels.svg"/></icons>'
        '<rows>%s</rows></levels></level-image>' % (len(LEVELS), "".join('<row code="%s"/>' % code
                                                                          for code, _ in LEVELS)),
    ])


LEVELS = [("bronze", "#cd7f32"), ("silver", "#c0c0c0"), ("gold", "#ffd700"), ("platinum", "#e5e4e2")]


def table_balloons():
    """The info balloon pictures of the player actions, and the one of all
    the others."""
    return ('    <infoballoons>%s<balloon src="balloons/balloon.svg"/></infoballoons>' %
            "".join('<balloon type="%s" src="balloons/%s.svg"/>' % (action, action[3:]) for action, _ in BALLOONS))


def balloon_picture(colour):
    return svg(72, 28, '<path d="M4 2 H68 Q70 2 70 4 V20 Q70 22 68 22 H42 L36 27 L30 22 H4 Q2 22 2 20 V4 Q2 2 4 2 Z" '
                       'fill="%s" stroke="#ffffff" stroke-width="1.5"/>' % colour)


def player_extra_pictures():
    write("players/win_chance_bar.svg", svg(100, 8, '<rect width="100" height="8" rx="4" fill="#2b5fd9"/>'))
    write("players/combination_bar.svg", svg(110, 14, '<rect width="110" height="14" rx="7" fill="#000000" '
                                                      'fill-opacity="0.6"/>'))
    write("players/win_combination_bar.svg", svg(110, 14, '<rect width="110" height="14" rx="7" fill="#c9a227"/>'))
    write("players/insurance_shield.svg", svg(18, 20, '<path d="M9 1 L17 4 V10 Q17 16 9 19 Q1 16 1 10 V4 Z" '
                                                      'fill="#8fd6ff" stroke="#1b4f72"/>'))
    write("players/insurance_shield_anim.svg", svg(36, 20, '<path d="M9 1 L17 4 V10 Q17 16 9 19 Q1 16 1 10 V4 Z" '
                                                           'fill="#8fd6ff"/><path d="M27 1 L35 4 V10 Q35 16 27 19 '
                                                           'Q19 16 19 10 V4 Z" fill="#ffffff"/>'))
    # Ratings: one to five stars, dim on the first row and bright on the second.
    stars = []
    for row, colour in enumerate(("#806000", "#f2d16b")):
        for count in range(5):
            stars.append('<g transform="translate(%d,%d)">%s</g>' % (count * 40, row * 8, "".join(
                '<circle cx="%d" cy="4" r="3" fill="%s"/>' % (4 + 8 * i, colour) for i in range(count + 1))))
    write("players/ratings.svg", svg(200, 16, "".join(stars)))
    write("players/levels.svg", svg(14, 14 * len(LEVELS), "".join(
        '<circle cx="7" cy="%d" r="6" fill="%s" stroke="#000000"/>' % (7 + 14 * i, colour)
        for i, (_, colour) in enumerate(LEVELS))))
    for action, colour in BALLOONS:
        write("balloons/%s.svg" % action[3:], balloon_picture(colour))
    write("balloons/balloon.svg", balloon_picture("#404040"))


def rummy_table_node():
    """The rummy table: the poker table's layout with the decks, slots, joker
    and the hints of a practice table."""
    text = table_node().replace('  <table resize="K">', '  <table_rummy resize="K">', 1)
    text = text[:text.rindex("  </table>")] + "  </table_rummy>"
    font = '<font face="Arial" size="10" bold="true" color="#FFFFFF"/>'
    hint = '<font face="Arial" size="9" color="#F2D16B"/>'
    extras = "\n".join([
        '    <cards-expand x="400" y="470" w="520" h="60" align="center" valign="middle"/>',
        '    <wild-joker x="330" y="250" align="center" valign="middle"/>',
        '    <closed-deck x="400" y="250" align="center" valign="middle"/>',
        '    <opened-deck><img src="rummy/slot.svg"/><pos x="470" y="250" align="center" valign="middle"/></opened-deck>',
        '    <finish-slot><img src="rummy/slot.svg"/><pos x="540" y="250" align="center" valign="middle"/></finish-slot>',
        '    <new-group-slot><img src="rummy/slot.svg"/></new-group-slot>',
        '    <finish-slot-label><pos x="540" y="292" w="80" h="14" align="center"/>%s</finish-slot-label>' % font,
        '    <new-group-slot-label><pos x="400" y="512" w="120" h="14" align="center"/>%s</new-group-slot-label>'
        % font,
        '    <opened-deck-label><pos x="470" y="292" w="80" h="14" align="center"/>%s</opened-deck-label>' % font,
        '    <closed-deck-frame><img src="rummy/frame.svg"/><pos x="400" y="250" align="center" valign="middle"/>'
        '</closed-deck-frame>',
        '    <practice>'
        '<joker-bg><img src="rummy/hint_bg.svg"/><pos x="330" y="200" align="center"/></joker-bg>'
        '<closed-deck-bg><img src="rummy/hint_bg.svg"/><pos x="400" y="200" align="center"/></closed-deck-bg>'
        '<opened-deck-bg><img src="rummy/hint_bg.svg"/><pos x="470" y="200" align="center"/></opened-deck-bg>'
        '<finish-slot-bg><img src="rummy/hint_bg.svg"/><pos x="540" y="200" align="center"/></finish-slot-bg>'
        '<valid-group><img src="rummy/valid.svg"/><pos x="0" y="-16"/><card-group-text><pos x="0" y="-16" w="80" '
        'h="14"/>%s</card-group-text></valid-group>' % hint +
        '<invalid-group><img src="rummy/invalid.svg"/><pos x="0" y="-16"/><card-group-text><pos x="0" y="-16" '
        'w="80" h="14"/>%s</card-group-text></invalid-group>' % hint +
        ''.join('<%s-text><pos x="%d" y="186" w="66" h="28" align="center"/>%s</%s-text>' % (name, x, hint, name)
                for name, x in (("joker", 330), ("closed-deck", 400), ("opened-deck", 470), ("finish-slot", 540))) +
        '</practice>',
    ])
    text = text.replace("    </cards>", rummy_card_nodes() + "\n    </cards>", 1)
    return text.replace("    </tablegraphics>", extras + "\n    </tablegraphics>")


def rummy_card_nodes():
    """The faces of the printed joker and of the mark on wild cards, in the
    card face skin."""
    return "\n".join([
        '      <jokercard><img src="joker.svg"/></jokercard>',
        '      <jokermask><img src="joker_mask.svg"/></jokermask>',
    ])


def rummy_card_pictures():
    write("Cards/face/base/joker.svg", svg(40, 56, '<rect x="0.5" y="0.5" width="39" height="55" rx="4" '
                                                   'fill="#ffffff" stroke="#333333"/><text x="20" y="33" '
                                                   'font-family="Arial" font-size="11" font-weight="bold" '
                                                   'text-anchor="middle" fill="#b22222">JOKER</text>'))
    write("Cards/face/base/joker_mask.svg", svg(40, 56, '<rect x="0" y="0" width="40" height="56" rx="4" '
                                                        'fill="#f2d16b" fill-opacity="0.35"/>'))


def rummy_pictures():
    write("rummy/slot.svg", svg(44, 60, '<rect x="1" y="1" width="42" height="58" rx="5" fill="none" '
                                        'stroke="#ffffff" stroke-width="2" stroke-dasharray="4 3"/>'))
    write("rummy/frame.svg", svg(48, 64, '<rect x="1" y="1" width="46" height="62" rx="6" fill="none" '
                                         'stroke="#f2d16b" stroke-width="2"/>'))
    write("rummy/hint_bg.svg", svg(70, 32, '<rect width="70" height="32" rx="6" fill="#000000" fill-opacity="0.7"/>'))
    write("rummy/valid.svg", svg(80, 4, '<rect width="80" height="4" rx="2" fill="#3cb371"/>'))
    write("rummy/invalid.svg", svg(80, 4, '<rect width="80" height="4" rx="2" fill="#d92b2b"/>'))


def common_time_bar():
    """The table-wide turn time bar under the pot, with its seconds."""
    return "\n".join([
        '    <common_loadbar-props type="bar"/>',
        '    <common_loadbar_bg><img src="timebar_bg.svg"/><pos x="348" y="378"/></common_loadbar_bg>',
        '    <common_loadbar><img src="timebar.svg"/><pos x="350" y="380" w="100" h="6"/></common_loadbar>',
        '    <common_loadbar_time><pos x="400" y="388" w="60" h="14" align="center"/>'
        '<font face="Arial" size="9" color="#FFFFFF"/></common_loadbar_time>',
    ])


def card_layout_attributes():
    """The fan, ledge and stacking settings of the seats' cards."""
    return ('cards-ledge="10" winning-combination-cards-ledge="6" upcard-angle-between="0" '
            'own-upcard-angle-between="0" cards-angle-alignment="center" top-on-seat="false" '
            'shown-top-on-seat="false"')


MINI_W = 12
MINI_H = 16


def chinese_card_nodes():
    """Open-face Chinese poker: the seat sets, where the undistributed and the
    discarded cards lie, the display of the cards left in the deck and the
    marker of the picked card."""
    return "\n".join([
        '      <second_set_chinese cols="14" rows="4"><img src="seat_set.svg"/></second_set_chinese>',
        '      <own_second_set_chinese cols="14" rows="4"><img src="own_set.svg"/></own_second_set_chinese>',
        '      <cards-expand-chinese x="400" y="470" w="420" h="56" align="center" valign="middle" max-w="420"/>',
        '      <discard-cards-chinese x="560" y="470" align="left" valign="middle"/>',
        '      <chinese-leaved-cards cols="14" rows="4" hideOnFourSeatsTable="true"><img src="mini_set.svg"/>'
        '<pos x="600" y="24" w="%d" h="%d"/>' % (13 * MINI_W, 4 * MINI_H) +
        '<background><img src="deck_bg.svg"/><pos x="-6" y="-6"/></background>'
        '<suit_background><img src="suit_bg.svg"/><pos x="0" y="0"/></suit_background></chinese-leaved-cards>',
        '      <undistributed_card_selector><img src="selector.svg"/></undistributed_card_selector>',
    ])


def chinese_layouts():
    """Open-face tables seat two to four players."""
    out = []
    for n in range(2, 5):
        ids = sorted({round(i * 10 / n) % 10 + 1 for i in range(n)})
        seats = "".join('<seat id="%d"/>' % i for i in ids)
        out.append('      <table_chinese seats="%d" client-seat-id="1"><seats>%s</seats></table_chinese>' % (n, seats))
    return "\n".join(out)


def chinese_seats():
    """The seats of the open-face layouts, at the places of the others."""
    out = []
    for i, (x, y) in enumerate(seat_positions()):
        out.append(seat_definition(i + 1, x, y).replace("<seat id=", "<seat_chinese id=")
                   .replace("</seat>", "</seat_chinese>"))
    return "\n".join(out)


def chinese_card_pictures():
    write("Cards/face/base/mini_set.svg", card_sheet(MINI_W, MINI_H))
    write("Cards/face/base/deck_bg.svg", svg(13 * MINI_W + 12, 4 * MINI_H + 12,
                                             '<rect width="%d" height="%d" rx="6" fill="#000000" '
                                             'fill-opacity="0.55"/>' % (13 * MINI_W + 12, 4 * MINI_H + 12)))
    write("Cards/face/base/suit_bg.svg", svg(13 * MINI_W, MINI_H, '<rect width="%d" height="%d" fill="#ffffff" '
                                                                  'fill-opacity="0.12"/>' % (13 * MINI_W, MINI_H)))
    write("Cards/face/base/selector.svg", svg(44, 60, '<rect x="2" y="2" width="40" height="56" rx="5" '
                                                      'fill="none" stroke="#f2d16b" stroke-width="3"/>'))


def player_picture(fill, stroke):
    return svg(120, 80, '<rect x="2" y="2" width="116" height="76" rx="16" fill="%s" stroke="%s" '
                        'stroke-width="3"/>' % (fill, stroke))


# --- the panels a table window opens over itself ------------------------------------------------

PANEL_NODES = ("table_info_panel", "table_tournament_info_panel", "table_exit_panel", "table_welcome_panel",
               "table_chinese_hands_results", "table_chinese_hands_results_expanded")


def control_pos(origin, x, y, w, h):
    """The place of a panel's control inside the panel: "abs", since the
    loader otherwise adds the places of every enclosing node."""
    del origin
    return '<pos x="%d" y="%d" w="%d" h="%d" abs="true"/>' % (x, y, w, h)


def panel_button(origin, name, x, y, w, h):
    return ('<%s useText="true">%s<img src="panels/button.svg" hasHot="true" hasDisabled="true"/>'
            '<font face="Arial" size="10" bold="true" color="#FFFFFF"/></%s>'
            % (name, control_pos(origin, x, y, w, h), name))


def panel_caption(origin, w, y=6, h=24):
    """The caption, centred: a centred place names its middle point."""
    del origin
    return ('<st-caption align="center" valign="middle"><pos x="%d" y="%d" w="%d" h="%d" align="center" '
            'valign="middle" abs="true"/><font face="Arial" size="11" bold="true" color="#F2D16B"/></st-caption>'
            % (w // 2, y + h // 2, w - 20, h))


def info_list(origin, w, h):
    """A list of caption and value rows; the rows may name their own cells by key."""
    return ('<list>%s<font face="Arial" size="10" color="#FFFFFF"/>'
            '<cell id="row"><pos w="%d" h="24"/><bg><normal color="#13202B"/><selected color="#1E3040"/></bg>'
            '<left><text><pos x="6" y="12" w="%d" h="20" align="left" valign="middle" abs="true"/>'
            '<font face="Arial" size="10" color="#C8D2DC"/></text>'
            '<sub-text><pos x="6" y="12" w="%d" h="20" align="left" valign="middle" abs="true"/>'
            '<font face="Arial" size="10" bold="true" color="#F2D16B"/></sub-text></left>'
            '<right><img><pos x="%d" y="4" w="16" h="16" abs="true"/></img>'
            '<text><pos x="%d" y="12" w="%d" h="20" align="right" valign="middle" abs="true"/>'
            '<font face="Arial" size="10" bold="true" color="#FFFFFF"/></text>'
            '<sub-text><pos x="%d" y="12" w="%d" h="20" align="left" valign="middle" abs="true"/>'
            '<font face="Arial" size="9" color="#8FD6FF"/></sub-text></right></cell></list>'
            % (control_pos(origin, 14, 40, w, h), w, w // 2, w - 12, w - 22, w - 14, w // 2 - 12,
               w // 2 - 60, 60))


def panel_frame(name, x, y, w, h, text_h, caption_on_text=False):
    origin = (x, y)
    caption = panel_caption(origin, w, 36, text_h) if caption_on_text else panel_caption(origin, w)
    return origin, ('<pos x="%d" y="%d" w="%d" h="%d"/><img src="panels/panel_bg_%dx%d.svg" w="%d" h="%d"/>%s'
                    '<st_text_bg>%s<img src="panels/text_bg_%dx%d.svg"/></st_text_bg>'
                    % (x, y, w, h, w, h, w, h, caption, control_pos(origin, 8, 36, w - 16, text_h),
                       w - 16, text_h))


def info_panel(name, x, y, w, h, extra=""):
    origin, frame = panel_frame(name, x, y, w, h, h - 84)
    return '  <%s>%s%s%s%s</%s>' % (name, frame, info_list(origin, w - 28, h - 92),
                                    panel_button(origin, "btn_close", (w - 110) // 2, h - 40, 110, 30), extra, name)


def question_panel(name, x, y, w, h, body, caption_on_text=False):
    origin, frame = panel_frame(name, x, y, w, h, 60, caption_on_text)
    return '  <%s>%s%s</%s>' % (name, frame, body(origin), name)


def chinese_results_panel(name, w, h, rows):
    x, y = 800 - w - 8, 8
    origin = (x, y)
    return ('  <%s><pos x="%d" y="%d" w="%d" h="%d"/><img src="panels/panel_bg_%dx%d.svg" w="%d" h="%d"/>'
            '<results-list>%s<font face="Arial" size="9" color="#FFFFFF"/>'
            '<cell id="points"><pos w="64" h="20"/><bg><normal color="#0A1218"/></bg>'
            '<left><text><pos x="32" y="10" w="64" h="20" align="center" valign="middle" abs="true"/>'
            '<font face="Arial" size="10" bold="true" color="#FFFFFF"/></text></left></cell>'
            '<header-cell><pos w="64" h="20"/><bg><normal color="#1E3040"/></bg>'
            '<text><pos x="32" y="10" w="64" h="20" align="center" valign="middle" abs="true"/>'
            '<font face="Arial" size="9" color="#C8D2DC"/></text></header-cell></results-list>'
            '<btn-expand useText="true">%s<img src="panels/button.svg" hasHot="true" hasDisabled="true"/>'
            '<font face="Arial" size="9" bold="true" color="#FFFFFF"/></btn-expand>'
            '<positive-points color="#3CB371"/><negative-points color="#FF5A5A"/></%s>'
            % (name, x, y, w, h, w, h, w, h, control_pos(origin, 6, 6, w - 12, rows * 20 + 20),
               control_pos(origin, w - 88, h - 28, 80, 22), name))


def emoticon_nodes():
    """The picker over the table window's chat input and its list of
    emoticons, one button per entry; the list is a sibling of the picker."""
    faces = [("smile", 0), ("wink", 1), ("laugh", 2), ("sad", 3), ("cool", 4), ("angry", 5)]
    entries = "".join('<%s id=":%s:" imgIndex="%d"><pos x="%d" y="%d" w="32" h="32"/></%s>'
                      % (n, n, i, 12 + (i % 3) * 40, 36 + (i // 3) * 40, n) for n, i in faces)
    return ('    <emoticons_panel><pos x="560" y="380" w="140" h="120"/>'
            '<img src="panels/panel_bg_140x120.svg" w="140" h="120"/>'
            '<btnclose><pos x="112" y="6" w="20" h="20" abs="true"/><img src="panels/close.svg" hasHot="true" '
            'hasDisabled="true"/></btnclose></emoticons_panel>\n'
            '    <emoticons cols="1" rows="6"><img src="panels/emoticons.svg"/>' + entries + '</emoticons>\n')


def panel_pictures():
    sizes = {(300, 320), (320, 380), (300, 140), (300, 130), (140, 120), (292, 80), (356, 140)}
    for w, h in sizes:
        write("panels/panel_bg_%dx%d.svg" % (w, h),
              svg(w, h, '<rect x="1" y="1" width="%d" height="%d" rx="10" fill="#14202a" '
                        'stroke="#d4a017" stroke-width="2"/>' % (w - 2, h - 2)))
    for w, h in {(284, 236), (304, 296), (284, 60)}:
        write("panels/text_bg_%dx%d.svg" % (w, h), svg(w, h, '<rect width="%d" height="%d" rx="6" fill="#0a1218"/>'
                                                              % (w, h)))
    write("panels/button.svg", svg(100, 112, "".join(
        '<rect x="1" y="%d" width="98" height="26" rx="6" fill="%s" stroke="#0b3d1f"/>' % (1 + 28 * i, c)
        for i, c in enumerate(("#2e8b57", "#145a2e", "#3cb371", "#9a9a9a")))))
    write("panels/close.svg", svg(20, 80, "".join(
        '<g transform="translate(0 %d)"><circle cx="10" cy="10" r="9" fill="%s"/>'
        '<path d="M6 6 L14 14 M14 6 L6 14" stroke="#FFFFFF" stroke-width="2"/></g>' % (20 * i, c)
        for i, c in enumerate(("#7f2020", "#5a1010", "#a03030", "#555555")))))
    colours = ["#f2d16b", "#8fd6ff", "#3cb371", "#9a9a9a", "#2b5fd9", "#d92b2b"]
    write("panels/emoticons.svg", svg(32, 192, "".join(
        '<g transform="translate(0 %d)"><circle cx="16" cy="16" r="14" fill="%s"/><circle cx="11" cy="12" r="2" '
        'fill="#1b1b1b"/><circle cx="21" cy="12" r="2" fill="#1b1b1b"/><path d="M9 20 Q16 %d 23 20" '
        'stroke="#1b1b1b" stroke-width="2" fill="none"/></g>' % (32 * i, c, 27 if i != 3 else 15)
        for i, c in enumerate(colours))))


def table_panels(text):
    """Adds the panels' nodes to the skin text (after the table node) and
    writes their pictures."""
    for name in PANEL_NODES:
        start = text.find("  <%s>" % name)
        if start >= 0:
            end = "</%s>\n" % name
            text = text[:start] + text[text.index(end, start) + len(end):]
    start = text.find("    <emoticons_panel>")
    if start >= 0:
        text = text[:start] + text[text.index("</emoticons>\n", start) + len("</emoticons>\n"):]
    table_end = text.index("  </table>\n", text.index("  <table resize="))
    text = text[:table_end] + emoticon_nodes() + text[table_end:]
    nodes = [
        info_panel("table_info_panel", 250, 80, 300, 320),
        info_panel("table_tournament_info_panel", 240, 60, 320, 380, '<prize_pool_info img="panels/prizes.svg"/>'),
        question_panel("table_exit_panel", 250, 200, 300, 140, lambda o: (
            panel_button(o, "btn_lobby", 10, 102, 90, 30) + panel_button(o, "btn_leave", 105, 102, 90, 30) +
            panel_button(o, "btn_cancel", 200, 102, 90, 30)), True),
        question_panel("table_welcome_panel", 250, 200, 300, 130, lambda o: (
            '<st_message align="center" valign="middle">%s<font face="Arial" size="12" bold="true" '
            'color="#FFFFFF"/></st_message>' % control_pos(o, 16, 40, 268, 52) +
            panel_button(o, "btn_close", 95, 96, 110, 28))),
        chinese_results_panel("table_chinese_hands_results", 292, 80, 1),
        chinese_results_panel("table_chinese_hands_results_expanded", 356, 140, 4),
    ]
    text = text.replace("</res>", "\n".join(nodes) + "\n</res>")
    panel_pictures()
    write("panels/prizes.svg", svg(16, 16, '<circle cx="8" cy="8" r="7" fill="#d4a017"/><path d="M5 5 H11 V8 '
                                           'Q8 12 5 8 Z" fill="#14202a"/>'))
    return text


def main():
    res_path = os.path.join(BASE, "res.xml")
    with open(res_path, encoding="utf-8") as source:
        text = source.read()
    for name in ("table", "table_rummy"):
        start = text.find("  <%s resize=" % name)
        if start >= 0:
            end = "  </%s>\n" % name
            text = text[:start] + text[text.index(end, start) + len(end):]
    text = text.replace("</res>", table_node() + "\n" + rummy_table_node() + "\n</res>")
    text = table_panels(text)
    with open(res_path, "w", encoding="utf-8") as out:
        out.write(text)

    write("table_window.svg", svg(800, 560, '<rect width="800" height="560" fill="#101820"/>'))
    write("table_backgrounds/base/table_bg.svg",
          svg(800, 560, '<rect width="800" height="560" fill="#0f2a1a"/><ellipse cx="400" cy="280" rx="380" '
                        'ry="250" fill="#3a2414"/>'))
    write("Felt/base/felt.svg", svg(800, 560, '<ellipse cx="400" cy="280" rx="350" ry="225" fill="#2e8b57"/>'))
    write("Cards/face/base/set.svg", card_sheet(40, 56))
    write("Cards/face/base/seat_set.svg", card_sheet(30, 42))
    write("Cards/face/base/own_set.svg", card_sheet(40, 56))
    write("Cards/back/base/back.svg", svg(30, 42, back_cell(0, 0, 30, 42)))
    chinese_card_pictures()
    player_extra_pictures()
    rummy_pictures()
    rummy_card_pictures()
    write("chips/chips14.svg", chips_strip())
    write("chips/chip_shadow.svg", svg(26, 10, '<ellipse cx="13" cy="5" rx="13" ry="5" fill="#000000" '
                                               'fill-opacity="0.4"/>'))
    write("chips/chip_text_bg.svg", svg(40, 16, '<rect width="40" height="16" rx="8" fill="#000000" '
                                                'fill-opacity="0.6"/>'))
    write("insurance_bg.svg", svg(160, 22, '<rect width="160" height="22" rx="11" fill="#000000" '
                                           'fill-opacity="0.6"/>'))
    write("timebar.svg", svg(100, 6, '<rect width="100" height="6" rx="3" fill="#3cb371"/>'))
    write("timebar_bg.svg", svg(104, 10, '<rect width="104" height="10" rx="5" fill="#000000" fill-opacity="0.6"/>'))
    write("roundbar.svg", svg(80, 160, '<circle cx="40" cy="40" r="38" fill="none" stroke="#3cb371" '
                                       'stroke-width="4"/><circle cx="40" cy="120" r="38" fill="none" '
                                       'stroke="#d92b2b" stroke-width="4"/>'))
    pictures = {
        "active": ("#202a30", "#d4a017"), "active_avatar_bg": ("#2a3640", "#d4a017"),
        "folded": ("#202a30", "#555555"), "disconnected": ("#202a30", "#7f2020"),
        "absent": ("#1a1a1a", "#444444"), "frame_default": ("none", "#d4a017"),
        "turn_mark": ("#f2d16b", "#f2d16b"), "empty-seat": ("#15202a", "#3a4a55"),
        "frame_colored": ("none", "#ffffff"), "avatar_mask": ("#ffffff", "#ffffff"),
    }
    for name, (fill, stroke) in pictures.items():
        write("players/%s.svg" % name, player_picture(fill, stroke))
    # The note badge: a small yellow sheet with a folded corner.
    write("players/note.svg", svg(16, 16, '<path d="M1 1 H11 L15 5 V15 H1 Z" fill="#f2d16b" stroke="#806000"/>'
                                          '<path d="M11 1 V5 H15" fill="none" stroke="#806000"/>'))


if __name__ == "__main__":
    main()
