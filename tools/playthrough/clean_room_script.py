#!/usr/bin/env python3
# Writes the clean room's playthrough script for one screen size (tests/playthrough/scripts/cleanroom-WxH.txt).
# The props' points are worked out from the visible-rect layout; what the layout cannot tell (the buttons of
# the hub screens, the tools in the tray, the pictures' shuffle) is read from scene dumps of the game itself,
# run headless up to each stage.
#     tools/playthrough/clean_room_script.py build/pethouse 1920x1080 tests/playthrough/scripts/cleanroom-1920x1080.txt
import json, subprocess, sys, os, tempfile
BIN = sys.argv[1]
W, H = map(int, sys.argv[2].split('x'))
OUTNAME = sys.argv[3]
WORK = tempfile.mkdtemp(prefix='cleanroom-script-')
os.makedirs(os.path.join(WORK, 'out'))
sx, sy = W/1024, H/768
rds = max(sx, sy)/min(sx, sy)
real = (1024*rds, 768*rds)
off = ((real[0]-1024)/2, (real[1]-768)/2)
scale = max(W/real[0], H/real[1])
vis = (W/scale, H/scale)
O = ((real[0]-vis[0])/2, (real[1]-vis[1])/2)
C = (O[0]+vis[0]/2, O[1]+vis[1]/2)
def P(x, y): return (x+off[0], y+off[1])
def f(v): return ('%.1f' % v).rstrip('0').rstrip('.')
lines = []
def cmd(*a): lines.append(' '.join(a[:1] + tuple(f(v) if isinstance(v, float) or isinstance(v, int) else v for v in a[1:])))
def comment(t): lines.append('# ' + t)
def probe(name):
    path = os.path.join(WORK, name + '.txt')
    dump = os.path.join(WORK, name + '.json')
    with open(path, 'w') as out:
        out.write('\n'.join([l.replace('OUT/', WORK + '/out/') for l in lines] + ['dump ' + dump]) + '\n')
    subprocess.run([BIN, '--headless', '--size', '%dx%d' % (W, H), '--clock', '1700000000', '--data-dir',
                    os.path.join(WORK, 'data'), '--script', path], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   check=True)
    return json.load(open(dump))['scene']
def nodes(scene):
    out = []
    def walk(n):
        out.append(n)
        for c in n.get('children', []): walk(c)
    walk(scene)
    return out
def centre(box): return (box[0]+box[2]/2, box[1]+box[3]/2)
def by_picture(scene, pic): return [n for n in nodes(scene) if n.get('picture', '') == pic]
def by_tag(scene, tag): return [n for n in nodes(scene) if n.get('tag') == tag]

comment('The cleaning activity from launch to the result overlay on a %dx%d screen (scene points): every' % (W, H))
comment('tool cleans its mess, the spray bottle opens the window scene, a wall picture the pictures scene.')
comment('Written by tools/playthrough/clean_room_script.py; OUT/ is replaced by the test with its own folder.')
comment('Main menu: play; pet selection: the second pet; house: the cleaning button.')
cmd('wait', 1)
menu = probe('menu')
cmd('tap', *centre(by_picture(menu, 'ui/home_btn_play.png')[0]['box']))
cmd('wait', 1.5)
pets = probe('pets')
pet = sorted([n for n in nodes(pets) if n.get('picture', '').startswith('select_figure/') and n['picture'].endswith('_normal.png')], key=lambda n: n['box'][0])
cmd('tap', *centre(pet[1]['box']))
cmd('wait', 1.5)
house = probe('house')
cmd('tap', *centre(by_picture(house, [n['picture'] for n in nodes(house) if n.get('picture', '').startswith('select_game/cleaning_')][0])[0]['box']))
comment('The hint slides down and away, then the messy room waits.')
cmd('wait', 4.5)
cmd('dump', 'OUT/1-room.json')
cmd('screenshot', 'OUT/1-room.png')
room = probe('room')

PULL = 20
finger = None
toolpos = None
def lift(tag):
    global finger, toolpos, grabbed
    t = by_tag(room, tag)[0]
    box = t['box']
    grab = centre(box)
    cmd('down', *grab)
    finger = (grab[0]+PULL, grab[1])
    cmd('move', *finger)
    toolpos = (box[0], box[1]+box[3]/2)
    grabbed = (finger, toolpos)
def size_of(tag):
    b = by_tag(room, tag)[0]['box']; return (b[2], b[3])
def offset(tag):
    w, h = size_of(tag)
    return (w/2, -h/2+10) if tag in (4114, 4115) else (w/2, 0)
def work_at(tag, p):
    global finger
    o = offset(tag)
    f0, t0 = grabbed
    target = (p[0]-o[0], p[1]-o[1])
    finger = (target[0]-t0[0]+f0[0], target[1]-t0[1]+f0[1])
    cmd('move', *finger)
def rub(events):
    global finger
    for i in range(events):
        finger = (finger[0] + (2 if i % 2 == 0 else -2), finger[1])
        cmd('move', *finger)
def up():
    cmd('up', *finger)
    cmd('wait', 0.3)
def wipe(tag, cx, cy, w, h):
    left = max(cx-w/2-10, O[0]+2)
    y = cy-h/2+10
    while y <= cy+h/2+10:
        work_at(tag, (left, y)); work_at(tag, (cx+w/2+10, y)); y += 30

DUST = {'dust_5': (150, 120), 'dust_6': (170, 130), 'dust_8': (180, 110), 'dust_7': (160, 130), 'dust_1': (200, 130)}
LU = (O[0], O[1]+vis[1]); RB = (O[0]+vis[0], O[1])
patches = [((O[0]+120, P(0, 451.5)[1]), 'dust_5'), (P(301, 515.5), 'dust_6'), ((P(403.5, 0)[0], LU[1]-70), 'dust_8'), (P(527.5, 572.5), 'dust_7')]
comment('The duster wipes the four wall patches row by row, then rubs each cobweb until it has faded.')
lift(4111)
for (cx, cy), name in patches:
    wipe(4111, cx, cy, *DUST[name])
for pic in ['cleaning/spider_web_2.png', 'cleaning/spider_web_1.png', 'cleaning/spider_web_3.png']:
    b = by_picture(room, pic)[0]['box']
    reach = (b[0]-50, b[1]+50, b[2]+100, b[3]+100)
    top = min(reach[1]+reach[3], LU[1]-5)
    x = reach[0]+reach[2]/2
    work_at(4111, (x, top)); work_at(4111, (x, (reach[1]+top)/2)); rub(50)
cmd('screenshot', 'OUT/2-duster.png')
up()
cmd('dump', 'OUT/2-dusted.json')
comment('The vacuum cleaner over each heap until it has gone.')
lift(4112)
for pic in ['cleaning/dust_4.png', 'cleaning/dust_2.png', 'cleaning/dust_3.png']:
    work_at(4112, centre(by_picture(room, pic)[0]['box'])); rub(50)
up()
comment('The broom sweeps the floor patch and each paper away.')
lift(4114)
wipe(4114, O[0]+100, O[1]+120, *DUST['dust_1'])
for pic in ['cleaning/paper_1.png', 'cleaning/paper_2.png', 'cleaning/paper_3.png']:
    work_at(4114, centre(by_picture(room, pic)[0]['box'])); rub(50)
up()
comment('The mop dries both puddles.')
lift(4115)
for pic in ['cleaning/waterlogging_2.png', 'cleaning/waterlogging_1.png']:
    work_at(4115, centre(by_picture(room, pic)[0]['box'])); rub(50)
up()
cmd('dump', 'OUT/3-floor.json')
cmd('screenshot', 'OUT/3-floor.png')
comment('The spray bottle carried onto the dirty window opens the window scene.')
lift(4113)
window_dust = by_picture(room, 'cleaning/dust_9.png')[0]
wd = window_dust['pos']
f0, t0 = grabbed
work_at(4113, (wd[0]+20-offset(4113)[0], wd[1]))
up()
cmd('wait', 1.5)
cmd('dump', 'OUT/4-window.json')
cmd('screenshot', 'OUT/4-window.png')
comment('Spraying: two seconds of moves, more than a hundred; the bottle leaves and the rag comes.')
bottle = (O[0]+100, C[1])
cmd('drag', bottle[0], bottle[1], C[0]+150, C[1]+60, 2)
cmd('wait', 1.2)
cmd('screenshot', 'OUT/5-rag.png')
comment('The rag wipes the grime row by row.')
cmd('down', *bottle)
# The grime lies over the frame's glass, 531 x 378 points 7.56 above the frame's middle, scaled with the frame.
gx, gy, gw, gh = C[0], C[1]+7.56*rds, 265.5*rds, 189*rds
y = gy+gh-10
while y >= gy-gh-10:
    cmd('move', gx-gw-45, y); cmd('move', gx+gw+45, y); y -= 30
cmd('up', gx+gw+45, y+30)
cmd('wait', 0.3)
cmd('dump', 'OUT/6-clean-window.json')
cmd('screenshot', 'OUT/6-clean-window.png')
cmd('wait', 1)
win = probe('window-clean')
nxt = [n for n in nodes(win) if n.get('tag') == 111][0]
cmd('tap', *centre(nxt['children'][0]['box']))
cmd('wait', 0.5)
cmd('dump', 'OUT/7-room-window-done.json')
comment('A wall picture opens the pictures scene; each picture goes onto its place.')
pics = [n for n in nodes(room) if n.get('type') == 'MyItemSprite' and n.get('children') and n['children'][0].get('picture', '').startswith('cleaning/painting/')]
cmd('tap', *centre(pics[0]['box']))
cmd('wait', 1)
cmd('screenshot', 'OUT/8-pictures.png')
mur = probe('murals')
frames = [n for n in nodes(mur) if n.get('picture', '').endswith('_1.png') and 'painting' in n.get('picture', '')]
for i in range(3):
    p = by_tag(mur, 4441+i)[0]['pos']
    slot = (C[0]+(i-1)*(100+222), C[1]+50)
    cmd('drag', p[0], p[1], slot[0], slot[1], 0.3)
    cmd('wait', 0.4)
cmd('dump', 'OUT/9-pictures-hung.json')
cmd('screenshot', 'OUT/9-pictures-hung.png')
nxt = [n for n in nodes(mur) if n.get('tag') == 111][0]
cmd('tap', *centre(nxt['children'][0]['box']))
comment('The sixth task done: the result overlay drops in.')
cmd('wait', 2)
cmd('dump', 'OUT/10-result.json')
cmd('screenshot', 'OUT/10-result.png')
nroom = probe('result')
with open(OUTNAME, 'w') as out:
    out.write('\n'.join(lines) + '\n')
if not any(n['type'] == 'WellDoneLayer' for n in nodes(nroom)):
    sys.exit('the script does not reach the result overlay at %dx%d' % (W, H))
