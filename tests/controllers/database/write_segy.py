# Writes a SEG-Y file of three traces: X and Y as integers at byte 81, as IEEE floats at byte 189
# and as IBM floats at byte 201 of each trace header.
import segyio, numpy as np, struct, sys
path=sys.argv[1]
spec=segyio.spec(); spec.format=1; spec.samples=list(range(10)); spec.tracecount=3
with segyio.create(path, spec) as f:
    for i in range(3):
        f.header[i]={segyio.TraceField.GroupX: 1000+i, segyio.TraceField.GroupY: 2000+i}
        f.trace[i]=np.zeros(10,dtype=np.float32)
    f.bin.update(tsort=segyio.TraceSortingFormat.INLINE_SORTING)
def ibm(v):
    # IBM single precision of a positive value
    if v==0: return 0
    e=0
    while v>=1: v/=16; e+=1
    while v<1/16: v*=16; e-=1
    return ((e+64)<<24) | int(v*(1<<24))
with open(path,'r+b') as f:
    for i in range(3):
        base=3600+i*(240+40)
        f.seek(base+188); f.write(struct.pack('>ff', 1.5+i, -2.25))
        f.seek(base+200); f.write(struct.pack('>II', ibm(100.5), ibm(0.25)))
